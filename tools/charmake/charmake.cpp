// charmake FOLDER TEXTURES: writes the sample character file "adult.cmx" (the skeleton "adult", the
// sample suits and skills), the suits' meshes and the skills' frame files into FOLDER, and the face
// texture into TEXTURES.
#include <iostream>

#include "tools/charmake/SampleCharacters.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: charmake FOLDER TEXTURES   writes the sample skeleton, suits and skills\n";
        return 2;
    }
    std::string error;
    if (!charmake::WriteSampleCharacters(argv[1], argv[2], &error)) {
        std::cerr << "charmake: " << error << "\n";
        return 1;
    }
    return 0;
}
