// bmpmake: draws the interface's bitmaps into a data folder, so that the build needs no image editor.
// Magenta (255, 0, 255) is the key colour: those pixels are transparent when drawn. Writes
//   UI/ButtonFace.bmp, UI/ButtonFacePressed.bmp, UI/Background.bmp   24-bit
//   UI/DialogFrame.bmp, UI/CheckBox.bmp                              8-bit with a palette
//   UI/Interface.iff  'BMP_' 1000 radio button (8-bit), 1001 and 1002 arrows (24-bit)
//   UI/Look/*.bmp     the interface look's bitmaps (LookBitmaps.h)
//   UI/View/*.bmp     the main view's icons and scrolling hands (ViewIcons.h)
//   res/ui/shared/cursors/*.cur and their *.bmp twins   the game's cursors (CursorImages.h)
//   UI/Panels/*.bmp and ResTables/Panels.rt   the control panel's bitmaps and their table (PanelBitmaps.h),
//                     and the neighbourhood's pictures (NeighborhoodPictures.h)
//   UI/Editor/Toolbar.bmp, UI/Editor/Splash.bmp   the behaviour editor's toolbar strip and splash,
//                     UI/Editor/TraceCurrent.bmp, UI/Editor/TraceBreakpoint.bmp   the tracer's marks
//                     (EditorBitmaps.h)
//   UI/Catalog/DefaultIcon.bmp, UI/Catalog/DefaultPicture.bmp   the buy catalogue's stand-ins for
//                     objects without pictures of their own
// "bmpmake program-bitmaps FILE.cpp" writes the splash pictures the game keeps inside the program
// (SplashPictures.h).
// "bmpmake catalog NAME FILE.iff" adds the sample object's catalogue icon ('BMP_' 128) and picture
// ('BMP_' 129) to its assembled object file (CatalogPictures.h); "bmpmake catalogs FILE.iff NAME ICON
// PICTURE..." adds several, under the ids given.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "framework/gfx/cJXBMP.h"
#include "resfile/files/IFFResFile.h"
#include "tools/bhavasm/AsmIff.h"
#include "tools/bmpmake/BmpImage.h"
#include "tools/bmpmake/CatalogPictures.h"
#include "tools/bmpmake/CursorImages.h"
#include "tools/bmpmake/EditorBitmaps.h"
#include "tools/bmpmake/LookBitmaps.h"
#include "tools/bmpmake/NeighborhoodPictures.h"
#include "tools/bmpmake/PanelBitmaps.h"
#include "tools/bmpmake/SplashPictures.h"
#include "tools/bmpmake/ViewIcons.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ShownPath.h"

namespace {

using namespace bmpmake;

// A rounded, bevelled button face; the cut corners are key colour.
Image Button(int32_t w, int32_t h, Rgb face, bool raised) {
    Image image(w, h, face);
    const int delta = raised ? 56 : -56;
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // A gentle vertical gradient so that the 24-bit picture is more than a handful of colours.
            image.At(x, y) = Shade(face, (raised ? 12 : -12) - (raised ? 24 : -24) * y / h);
            if (x == 0 || y == 0)
                image.At(x, y) = Shade(face, delta);
            if (x == w - 1 || y == h - 1)
                image.At(x, y) = Shade(face, -delta);
        }
    }
    const int32_t corner[3] = {3, 1, 1};  // key pixels per row at each corner
    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t i = 0; i < corner[row]; ++i) {
            image.At(i, row) = kKey;
            image.At(w - 1 - i, row) = kKey;
            image.At(i, h - 1 - row) = kKey;
            image.At(w - 1 - i, h - 1 - row) = kKey;
        }
    }
    return image;
}

// A 3 × 3 cell frame for dialogs: corners, edges and a centre of 8 pixels each.
Image DialogFrame() {
    const Rgb light{236, 232, 220};
    const Rgb mid{196, 188, 168};
    const Rgb dark{96, 88, 72};
    Image image(24, 24, mid);
    for (int32_t y = 0; y < 24; ++y) {
        for (int32_t x = 0; x < 24; ++x) {
            const bool outer = x < 2 || y < 2 || x > 21 || y > 21;
            const bool inner = x == 5 || y == 5 || x == 18 || y == 18;
            if (outer)
                image.At(x, y) = x + y < 24 ? light : dark;
            else if (inner)
                image.At(x, y) = x + y < 24 ? dark : light;
            // Rounded outer corners.
            const int32_t dx = x < 12 ? x : 23 - x;
            const int32_t dy = y < 12 ? y : 23 - y;
            if (dx + dy < 3)
                image.At(x, y) = kKey;
        }
    }
    return image;
}

// Two cells side by side, off and on: a box (or a circle) and its mark.
Image Toggle(bool round) {
    const Rgb paper{250, 250, 244};
    const Rgb ink{40, 48, 64};
    const Rgb edge{120, 120, 110};
    Image image(26, 13, kKey);
    for (int32_t cell = 0; cell < 2; ++cell) {
        for (int32_t y = 0; y < 13; ++y) {
            for (int32_t x = 0; x < 13; ++x) {
                const int32_t dx = x - 6;
                const int32_t dy = y - 6;
                const int32_t d2 = dx * dx + dy * dy;
                Rgb c = kKey;
                if (round) {
                    if (d2 <= 36)
                        c = d2 >= 26 ? edge : paper;
                    if (cell == 1 && d2 <= 6)
                        c = ink;
                } else {
                    // A key-colour margin around an 11 × 11 box.
                    if (x == 0 || y == 0 || x == 12 || y == 12)
                        c = kKey;
                    else
                        c = x == 1 || y == 1 || x == 11 || y == 11 ? edge : paper;
                    // A tick: down from (3, 6) to (5, 9), then up to (10, 3).
                    if (cell == 1 && ((x >= 3 && x <= 5 && y == x + 3) || (x >= 5 && x <= 10 && y == 14 - x)))
                        c = ink;
                }
                image.At(cell * 13 + x, y) = c;
            }
        }
    }
    return image;
}

// A shaded triangle pointing up or down on key colour.
Image Arrow(bool up) {
    Image image(11, 11, kKey);
    for (int32_t row = 0; row < 6; ++row) {
        const int32_t y = up ? 2 + row : 8 - row;
        for (int32_t x = 5 - row; x <= 5 + row; ++x)
            image.At(x, y) = Rgb{static_cast<uint8_t>(60 + 20 * row), static_cast<uint8_t>(70 + 18 * row), 90};
    }
    return image;
}

// A soft background tile with a diagonal weave.
Image Background() {
    Image image(64, 64, Rgb{0, 0, 0});
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x) {
            const int32_t weave = ((x + y) / 8 + (x - y + 64) / 8) % 2;
            image.At(x, y) = Rgb{static_cast<uint8_t>(84 + weave * 10 + y / 4), static_cast<uint8_t>(112 + weave * 8),
                                 static_cast<uint8_t>(148 + x / 4)};
        }
    }
    return image;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::string error;
    if (!tools::WriteOutput(path, bytes, &error)) {
        std::cerr << "bmpmake: " << error << "\n";
        return false;
    }
    return true;
}

bool WriteIff(const std::filesystem::path& path, const std::vector<std::pair<int16_t, std::vector<uint8_t>>>& items) {
    tools::OutputFile output(path);
    if (!output.Ready()) {
        std::cerr << "bmpmake: " << output.Error() << "\n";
        return false;
    }
    IFFResFile file;
    if (file.Open(output.TemporaryGamePath().c_str(), 1) != 0)
        return false;
    for (const auto& [id, bytes] : items) {
        MacHandle* handle = NewHandle(static_cast<int32_t>(bytes.size()));
        if (handle == nullptr) {
            (void)file.Close();  // the failed allocation is what counts
            return false;
        }
        std::memcpy(handle->data, bytes.data(), bytes.size());
        file.AddResource(handle, kBMPResType, id, nullptr, 0);
    }
    const bool written = file.GetError() == 0;
    if (file.Close() != 0 || !written) {
        std::cerr << "bmpmake: cannot write " << tools::ShownPath(path) << "\n";
        return false;
    }
    if (!output.Commit()) {
        std::cerr << "bmpmake: " << output.Error() << "\n";
        return false;
    }
    return true;
}

// The ids an object's definition gives its catalogue icon (its catalog strings id) and picture.
constexpr int16_t kCatalogIconId = 128;
constexpr int16_t kCatalogPictureId = 129;

// Adds the catalogue icon and picture of each named drawing under the given ids to the assembled
// object file; earlier pictures under those ids give way.
struct CatalogPictureIds {
    std::string object;
    int16_t icon;
    int16_t picture;
};

int AddCatalogPictures(const std::vector<CatalogPictureIds>& objects, const std::string& path) {
    std::vector<AsmResource> resources;
    std::string error;
    if (!ReadAsmIff(path, resources, error)) {
        std::cerr << "bmpmake: " << tools::ShownPath(path) << ": " << error << "\n";
        return 1;
    }
    for (const CatalogPictureIds& ids : objects) {
        Image icon(1, 1, kKey);
        Image picture(1, 1, kKey);
        if (!DrawCatalogPicture(ids.object, kCatalogIconSize, kCatalogIconSize, &icon) ||
            !DrawCatalogPicture(ids.object, kCatalogPictureWidth, kCatalogPictureHeight, &picture)) {
            std::cerr << "bmpmake: no catalogue picture for \"" << ids.object << "\"\n";
            return 1;
        }
        // Drawn again on every build: earlier pictures give way.
        std::erase_if(resources, [&](const AsmResource& r) {
            return r.type == kBMPResType && (r.id == ids.icon || r.id == ids.picture);
        });
        resources.push_back({kBMPResType, ids.icon, "Catalogue icon", true, EncodeBMP(icon, false)});
        resources.push_back({kBMPResType, ids.picture, "Catalogue picture", true, EncodeBMP(picture, false)});
    }
    if (!WriteAsmIff(path, resources, error)) {
        std::cerr << "bmpmake: " << tools::ShownPath(path) << ": " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "catalog")
        return AddCatalogPictures({{argv[2], kCatalogIconId, kCatalogPictureId}}, argv[3]);
    if (argc >= 6 && (argc - 3) % 3 == 0 && std::string(argv[1]) == "catalogs") {
        std::vector<CatalogPictureIds> objects;
        for (int i = 3; i + 2 < argc; i += 3)
            objects.push_back(
                {argv[i], static_cast<int16_t>(std::atoi(argv[i + 1])), static_cast<int16_t>(std::atoi(argv[i + 2]))});
        return AddCatalogPictures(objects, argv[2]);
    }
    if (argc == 3 && std::string(argv[1]) == "program-bitmaps") {
        const std::string source = ProgramBitmapsSource();
        return WriteFile(argv[2], std::vector<uint8_t>(source.begin(), source.end())) ? 0 : 1;
    }
    if (argc != 2) {
        std::cerr << "usage: bmpmake DATA-FOLDER   draws the interface bitmaps into DATA-FOLDER/UI\n"
                     "       bmpmake program-bitmaps FILE.cpp   writes the pictures kept inside the program\n"
                     "       bmpmake catalog NAME FILE.iff   adds an object's catalogue pictures to its file\n"
                     "       bmpmake catalogs FILE.iff NAME ICON PICTURE...   the same for several drawings, under\n"
                     "                     the given 'BMP_' ids\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "UI";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const Rgb face{200, 196, 184};
    bool ok = WriteFile(folder / "ButtonFace.bmp", EncodeBMP(Button(48, 20, face, true), false));
    ok = WriteFile(folder / "ButtonFacePressed.bmp", EncodeBMP(Button(48, 20, face, false), false)) && ok;
    ok = WriteFile(folder / "Background.bmp", EncodeBMP(Background(), false)) && ok;
    ok = WriteFile(folder / "DialogFrame.bmp", EncodeBMP(DialogFrame(), true)) && ok;
    ok = WriteFile(folder / "CheckBox.bmp", EncodeBMP(Toggle(false), true)) && ok;
    ok = WriteIff(folder / "Interface.iff", {{1000, EncodeBMP(Toggle(true), true)},
                                             {1001, EncodeBMP(Arrow(true), false)},
                                             {1002, EncodeBMP(Arrow(false), false)}}) &&
         ok;
    std::filesystem::create_directories(folder / "Look", error);
    for (const LookBitmap& look : MakeLookBitmaps())
        ok = WriteFile(folder / "Look" / look.fileName, EncodeBMP(look.image, look.indexed)) && ok;
    std::filesystem::create_directories(folder / "View", error);
    for (const ViewIcon& icon : MakeViewIcons())
        ok = WriteFile(folder / "View" / icon.fileName, EncodeBMP(icon.image, false)) && ok;
    std::filesystem::create_directories(folder / "Editor", error);
    ok = WriteFile(folder / "Editor" / "Toolbar.bmp", EncodeBMP(MakeEditorToolbar(), false)) && ok;
    ok = WriteFile(folder / "Editor" / "Splash.bmp", EncodeBMP(MakeEditorSplash(), false)) && ok;
    ok = WriteFile(folder / "Editor" / "TraceCurrent.bmp", EncodeBMP(MakeTraceCurrentNode(), false)) && ok;
    ok = WriteFile(folder / "Editor" / "TraceBreakpoint.bmp", EncodeBMP(MakeTraceBreakpoint(), false)) && ok;
    std::filesystem::create_directories(folder / "Catalog", error);
    ok = WriteFile(folder / "Catalog" / "DefaultIcon.bmp",
                   EncodeBMP(DefaultCatalogPicture(kCatalogIconSize, kCatalogIconSize), false)) &&
         ok;
    ok = WriteFile(folder / "Catalog" / "DefaultPicture.bmp",
                   EncodeBMP(DefaultCatalogPicture(kCatalogPictureWidth, kCatalogPictureHeight), false)) &&
         ok;
    std::filesystem::create_directories(folder / "Panels", error);
    std::vector<PanelBitmap> panelBitmaps = MakePanelBitmaps();
    for (PanelBitmap& picture : MakeNeighborhoodPictures())
        panelBitmaps.push_back(std::move(picture));
    for (const PanelBitmap& panel : panelBitmaps)
        ok = WriteFile(folder / "Panels" / (std::to_string(panel.id) + ".bmp"), EncodeBMP(panel.image, false)) && ok;
    const std::filesystem::path tables = std::filesystem::path(argv[1]) / "ResTables";
    std::filesystem::create_directories(tables, error);
    const std::string table = PanelResourceTable(panelBitmaps);
    ok = WriteFile(tables / "Panels.rt", std::vector<uint8_t>(table.begin(), table.end())) && ok;
    const std::filesystem::path cursors = std::filesystem::path(argv[1]) / "res" / "ui" / "shared" / "cursors";
    std::filesystem::create_directories(cursors, error);
    for (const CursorPicture& cursor : MakeCursors()) {
        ok = WriteFile(cursors / cursor.fileName, EncodeCursor(cursor)) && ok;
        const std::string twin = cursor.fileName.substr(0, cursor.fileName.size() - 4) + ".bmp";
        ok = WriteFile(cursors / twin, EncodeBMP(cursor.image, false)) && ok;
    }
    if (!ok) {
        std::cerr << "bmpmake: cannot write the bitmaps in " << tools::ShownPath(folder) << "\n";
        return 1;
    }
    return 0;
}
