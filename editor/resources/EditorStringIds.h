// The ids of the editor's own strings (EditorString) that are not commands' prompts.
#pragma once

#include <cstdint>

constexpr uint32_t kStringOleFailed = 100;
constexpr uint32_t kStringDocumentTemplate = 128;
constexpr uint32_t kStringAppTitle = 57344;
// The editor's answers where the system would offer a printer or a help file: none come with it.
constexpr uint32_t kStringNoPrinter = 61700;
constexpr uint32_t kStringNoHelp = 61701;
constexpr uint32_t kStringCannotSave = 61702;
