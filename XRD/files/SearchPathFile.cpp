#include "XRD/files/SearchPathFile.h"

#include "XRD/files/NotFoundReason.h"

#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/LocatedFile.h"
#include "resfile/paths/SearchPath.h"

XRDResult ReadFromSearchPath(FourCC type, const std::string& searchPath, const std::string& name, const char* kind,
                             const char* pathName, const std::function<XRDResult(std::istream&)>& read,
                             std::string* errorText) {
    const std::string named = std::string(kind) + " \"" + name + "\": ";
    LocatedFile file;
    if (GetFileTypeRegistry().FindFile(file, SearchPath(searchPath), type, name) != 0 || file.GetStream() == nullptr) {
        *errorText = named + NotFoundReason(type, SearchPath(searchPath), name,
                                            "no such file on the " + std::string(pathName) + " search path \"" +
                                                searchPath + "\"");
        return XRD_FILE_NOT_OPENED;
    }
    const XRDResult result = read(*file.GetStream());
    if (result != XRD_OK)
        *errorText = named + *errorText;
    return result;
}
