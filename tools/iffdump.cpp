// iffdump: lists the chunks of an IFF resource file, or prints one resource in hex.
#include <cstdio>
#include <iostream>
#include <string>

#include "tools/iff/IffTools.h"

// Returns 2 for wrong arguments, before any file is opened, and 1 when the listing or printing
// itself fails.
int main(int argc, char** argv) {
    // The type and the id come together or not at all, so three arguments in argv are refused.
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: iffdump FILE.iff [TYPE ID]\n"
                     "  lists the chunks (offset, type, id, size, flags, name), or prints one resource in hex\n";
        return 2;
    }
    std::string error;
    bool ok = false;
    if (argc == 2) {
        ok = ifftools::Dump(argv[1], std::cout, &error);
    } else {
        uint32_t type = 0;
        if (!ifftools::ParseTypeCode(argv[2], &type)) {
            std::cerr << "iffdump: " << argv[2] << ": a type has three or four characters\n";
            return 2;
        }
        char* end = nullptr;
        const long id = std::strtol(argv[3], &end, 10);
        // "12x" leaves `end` before the end of the text, and an empty argument leaves it at the
        // start. A number too large for a long comes back as the nearest limit, which the range
        // check refuses.
        if (*end != '\0' || end == argv[3] || id < -32768 || id > 32767) {
            std::cerr << "iffdump: " << argv[3] << ": an id is a number from -32768 to 32767\n";
            return 2;
        }
        ok = ifftools::DumpResource(argv[1], type, static_cast<int16_t>(id), std::cout, &error);
    }
    if (!ok) {
        std::cerr << "iffdump: " << error << "\n";
        return 1;
    }
    return 0;
}
