/*
 * Makes a path printable in messages by chaining two host text conversions.
 */
#include "tools/common/ShownPath.h"

#include "host/ShownName.h"
#include "host/SystemText.h"

namespace tools {

std::string ShownPath(const std::filesystem::path& path) {
    return host::SystemText(host::ShownSystemName(path.string()));
}

}  // namespace tools
