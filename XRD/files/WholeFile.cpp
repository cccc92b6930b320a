/*
 * Opens the file in binary, so that the bytes go out unchanged, then writes and flushes them.
 */
#include "XRD/files/WholeFile.h"

#include <fstream>

#include "host/Files.h"

XRDResult WriteWholeFile(const std::string& path, const std::string& bytes, std::string* errorText) {
    std::ofstream out(host::ResolvePath(path.c_str()), std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        *errorText = path + ": the file cannot be created";
        return XRD_FILE_NOT_OPENED;
    }
    // Flushing is part of the test because a write error may show only when the buffer goes out.
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        *errorText = path + ": writing failed";
        return XRD_FILE_WRITE_FAILED;
    }
    return XRD_OK;
}
