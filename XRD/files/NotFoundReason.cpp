/*
 * Tries the directories in order and, within each, the type's extensions, stopping at the first
 * place that something other than a file occupies.
 */
#include "XRD/files/NotFoundReason.h"

#include <vector>

#include "host/Files.h"
#include "resfile/paths/FileTypeRegistry.h"
#include "resfile/paths/ShownPath.h"

std::string NotFoundReason(FourCC type, const SearchPath& path, const std::string& name, const std::string& notFound) {
    FileTypeRegistry& registry = GetFileTypeRegistry();
    // An unregistered type has its own code as the only extension tried.
    const std::vector<FourCC> codes = registry.IsRegistered(type) ? registry.GetExtensions(type) : std::vector{type};
    for (const std::string* directory = path.Begin(); directory != path.End(); ++directory) {
        for (const FourCC& code : codes) {
            // Directory and name are joined as they stand, with no separator added.
            std::string place = *directory + name;
            code.AppendExtension(place);
            if (const std::string kind = host::NotAFileReason(place.c_str()); !kind.empty())
                return "\"" + ShownPath(place) + "\" " + kind + ", not a file";
        }
    }
    return notFound;
}
