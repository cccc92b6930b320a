// iffpack: builds an IFF resource file from a folder of "#id#name.TYP" files, or unpacks one.
#include <cstring>
#include <iostream>
#include <string>

#include "tools/iff/IffTools.h"

int main(int argc, char** argv) {
    // Only the two exact words get past this check, so below anything that is not "pack" is
    // "unpack".
    if (argc != 4 || (std::strcmp(argv[1], "pack") != 0 && std::strcmp(argv[1], "unpack") != 0)) {
        std::cerr << "usage: iffpack pack FOLDER FILE.iff     builds a new FILE.iff from FOLDER's #id#name.TYP files\n"
                     "       iffpack unpack FILE.iff FOLDER   writes every resource of FILE.iff into FOLDER\n";
        return 2;
    }
    std::string error;
    // The two paths change places: pack takes the folder first, unpack the file first.
    const bool ok = std::strcmp(argv[1], "pack") == 0 ? ifftools::Pack(argv[2], argv[3], &error)
                                                      : ifftools::Unpack(argv[2], argv[3], &error);
    if (!ok) {
        std::cerr << "iffpack: " << error << "\n";
        return 1;
    }
    return 0;
}
