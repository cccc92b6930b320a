// spritemake: renders the sample content's sprites.
//   spritemake shell FOLDER          the shell's sprite files "walls", "floors", "Terrain", "sprites"
//   spritemake object NAME FILE.iff  adds the sprites its draw groups name to an assembled object file
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/bhavasm/AsmIff.h"
#include "tools/common/ShownPath.h"
#include "tools/spritemake/SpriteResources.h"

namespace {

bool WriteSprites(const std::filesystem::path& path, const std::vector<SampleSprite>& sprites) {
    std::vector<AsmResource> resources;
    std::string error;
    if (!SpriteFileResources(sprites, resources, error) || !WriteAsmIff(path.string(), resources, error)) {
        std::cerr << "spritemake: " << tools::ShownPath(path) << ": " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "shell" && argc == 3) {
        const std::filesystem::path folder = argv[2];
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        // The game opens these by their shell names; the IFF kind of resource file adds ".iff".
        const bool written = WriteSprites(folder / "walls.iff", WallSprites()) &&
                             WriteSprites(folder / "floors.iff", FloorSprites()) &&
                             WriteSprites(folder / "Terrain.iff", TerrainSprites()) &&
                             WriteSprites(folder / "sprites.iff", GameSprites());
        return written ? 0 : 1;
    }
    if (command == "object" && argc == 4) {
        const std::string object = argv[2];
        const std::string path = argv[3];
        std::vector<AsmResource> resources;
        std::string error;
        if (!ReadAsmIff(path, resources, error)) {
            std::cerr << "spritemake: " << tools::ShownPath(path) << ": " << error << "\n";
            return 1;
        }
        const std::vector<SampleSprite> sprites = ObjectSprites(object, DrawGroupFrames(resources));
        if (sprites.empty()) {
            std::cerr << "spritemake: no sprites for \"" << object << "\"\n";
            return 1;
        }
        if (!SpriteFileResources(sprites, resources, error) || !WriteAsmIff(path, resources, error)) {
            std::cerr << "spritemake: " << tools::ShownPath(path) << ": " << error << "\n";
            return 1;
        }
        return 0;
    }
    std::cerr << "usage: spritemake shell FOLDER | spritemake object NAME FILE.iff\n";
    return 2;
}
