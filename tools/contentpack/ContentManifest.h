// The readable source form of the sample content: a manifest of IFF files with their resources, and
// of plain files (the resources of folder resource files). See content/README.md for the syntax.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ContentResource {
    enum class Kind { kStringSetMarker, kStringSetClassic, kCaretText, kText, kMenu, kMenuBar };
    Kind kind;
    uint32_t type;  // kText only; the others fix their own type
    int16_t id;
    std::string name;
    std::vector<std::string> strings;  // a string set's strings, or the lines of a text
};

struct ContentFile {
    enum class Kind { kIff, kPlain };
    Kind kind;
    std::string path;                        // relative to the output folder
    std::vector<ContentResource> resources;  // kPlain: exactly one, its bytes are the file
};

struct ContentManifest {
    std::vector<ContentFile> files;
    std::string error;  // "file:line: message" when the manifest is malformed
};

ContentManifest ParseContentManifest(const std::string& text, const std::string& sourceName);
// The bytes of a resource as the game stores it: string sets in the marker layout are native order
// (written through the project's writer, marked converted); the classic layout is big-endian, as the
// Mac tools left it; texts are their lines joined by newlines.
std::vector<uint8_t> ClassicStringSetBytes(const std::vector<std::string>& strings);
std::vector<uint8_t> MarkerStringSetBigEndianBytes(const std::vector<std::string>& strings);
std::vector<uint8_t> TextBytes(const std::vector<std::string>& lines);
// A 'MENU' as the Mac tools stored it (big-endian): the title, then each string as an item; a string
// that starts with byte 0x1B and one more byte is a hierarchical item whose submenu id is that byte.
std::vector<uint8_t> MenuResourceBytes(int16_t id, const std::string& title, const std::vector<std::string>& items);
// An 'MBAR' (big-endian): the count, then each string read as a menu id.
std::vector<uint8_t> MenuBarResourceBytes(const std::vector<std::string>& ids);
