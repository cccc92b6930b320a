// lightmake TARGET.lgt: writes the light set "stdlight" (key, fill and back lights and the ambient
// colour) through the 3D library's own writer.
#include <iostream>
#include <string>

#include "tools/common/OutputFile.h"
#include "tools/lightmake/StandardLights.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lightmake TARGET.lgt   writes the standard light set\n";
        return 2;
    }
    tools::OutputFile output(argv[1]);
    if (!output.Ready()) {
        std::cerr << "lightmake: " << output.Error() << "\n";
        return 1;
    }
    const LightSet set = StandardLights();
    if (set.Save(output.TemporaryGamePath()) != XRD_OK) {
        std::cerr << "lightmake: " << set.GetErrorText() << "\n";
        return 1;
    }
    if (!output.Commit()) {
        std::cerr << "lightmake: " << output.Error() << "\n";
        return 1;
    }
    return 0;
}
