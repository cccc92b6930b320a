/*
 * Looks the file up, lets the caller's function read the open stream, and puts the file's name
 * before the error text. The stream belongs to the local LocatedFile, so `read` must not keep it
 * after returning.
 */
#include "XRD/files/SearchPathFile.h"

#include "XRD/files/NotFoundReason.h"

#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/LocatedFile.h"
#include "resfile/paths/SearchPath.h"
#include "resfile/paths/ShownPath.h"

XRDResult ReadFromSearchPath(FourCC type, const std::string& searchPath, const std::string& name, const char* kind,
                             const char* pathName, const std::function<XRDResult(std::istream&)>& read,
                             std::string* errorText, std::string* foundPath) {
    // The name as asked for, since a file that was not found has no path to show.
    const std::string named = std::string(kind) + " \"" + name + "\": ";
    LocatedFile file;
    // Cleared before the search, so that a failed one leaves no path from an earlier call.
    if (foundPath != nullptr)
        foundPath->clear();
    if (GetFileTypeRegistry().FindFile(file, SearchPath(searchPath), type, name) != 0 || file.GetStream() == nullptr) {
        *errorText = named + NotFoundReason(type, SearchPath(searchPath), name,
                                            "no such file on the " + std::string(pathName) + " search path \"" +
                                                searchPath + "\"");
        return XRD_FILE_NOT_OPENED;
    }
    const std::string shown = ShownPath(file.GetPath());
    if (foundPath != nullptr)
        *foundPath = shown;
    const XRDResult result = read(*file.GetStream());
    // The file is named as found, so that the player can tell which of the path's folders holds it.
    if (result != XRD_OK)
        *errorText = std::string(kind) + " \"" + shown + "\": " + *errorText;
    return result;
}
