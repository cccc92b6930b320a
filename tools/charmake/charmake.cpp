// charmake FOLDER: writes the sample character file "adult.cmx" (the skeleton "adult" and the sample
// skills) and the skills' frame files into FOLDER.
#include <iostream>

#include "tools/charmake/SampleCharacters.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: charmake FOLDER   writes the sample skeleton and skills\n";
        return 2;
    }
    std::string error;
    if (!charmake::WriteSampleCharacters(argv[1], &error)) {
        std::cerr << "charmake: " << error << "\n";
        return 1;
    }
    return 0;
}
