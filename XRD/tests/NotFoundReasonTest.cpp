// A folder (or a FIFO, a device) standing where a file of the search path would be is named as such,
// not as a missing file.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "XRD/images/ImageFiles.h"
#include "XRD/lights/LightSet.h"
#include "XRD/meshes/Mesh3D.h"
#include "host/testing/TempFolder.h"
#include "resfile/paths/SearchPath.h"

namespace {

struct Reader {
    const char* name;
    const char* fileName;  // what is made a folder
    // Loads "thing" from the folder; the error text.
    std::function<std::string(const std::string& folder)> load;
};

TEST(NotFoundReasonTest, AFolderInPlaceOfTheFileIsNamedAsOne) {
    const std::string keptMeshes = Mesh3D::GetSearchPath();
    const std::string keptLights = LightSet::GetSearchPath();
    const Reader readers[] = {
        {"mesh", "thing.msh",
         [](const std::string& folder) {
             Mesh3D::SetSearchPath(folder);
             Mesh3D mesh;
             EXPECT_NE(mesh.Load("thing"), XRD_OK);
             return mesh.GetErrorText();
         }},
        {"light set", "thing.lgt",
         [](const std::string& folder) {
             LightSet::SetSearchPath(folder);
             LightSet set;
             EXPECT_NE(set.Load("thing"), XRD_OK);
             return set.GetErrorText();
         }},
        {"image", "thing.bmp",
         [](const std::string& folder) {
             IDirectDrawSurface* surface = nullptr;
             std::string reason;
             EXPECT_NE(LoadImageFile(nullptr, SearchPath(folder), "thing", nullptr, nullptr, false, &surface, &reason),
                       XRD_OK);
             return reason;
         }},
    };
    for (const Reader& reader : readers) {
        TempFolder folder;
        EXPECT_NE(reader.load(folder.Path().string()).find("no such file"), std::string::npos) << reader.name;
        std::filesystem::create_directory(folder.Path() / reader.fileName);
        std::string said = reader.load(folder.Path().string());
        // The host matches names without regard to case; the extension is said as the type has it.
        for (char& c : said)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(said.find(std::string(reader.fileName) + "\" is a folder, not a file"), std::string::npos)
            << reader.name << ": " << said;
        EXPECT_EQ(said.find("no such file"), std::string::npos) << said;
    }
    Mesh3D::SetSearchPath(keptMeshes);
    LightSet::SetSearchPath(keptLights);
}

}  // namespace
