/*
 * Fills one folder with the sample meshes, the skills' frame files and the character file, and a
 * second folder with the textures. The output folder becomes the process's current folder for the
 * duration. The character text is built in memory while the other files go to disk, and it is
 * written out last, once they have succeeded. The names gathered along the way then decide which
 * leftovers get deleted.
 */
#include "tools/charmake/SampleCharacters.h"

#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "anim/files/CharacterTextWriter.h"
#include "host/Files.h"
#include "tools/charmake/SampleSkeleton.h"
#include "tools/charmake/SampleSkills.h"
#include "tools/charmake/SampleSuits.h"
#include "tools/common/OutputFile.h"
#include "tools/common/ShownPath.h"

namespace charmake {

namespace {

// The skills write their raw frame files into the current folder.
class FolderScope {
public:
    explicit FolderScope(const std::filesystem::path& folder, std::error_code* error)
        : previous_(std::filesystem::current_path(*error)) {
        // When the current folder can't be read there is nothing to return to, so the switch is
        // not tried; the caller sees either failure in `error`.
        if (!*error) {
            std::filesystem::current_path(folder, *error);
        }
    }
    ~FolderScope() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    // A copy would restore the old folder a second time, possibly while the other is still in use.
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

private:
    std::filesystem::path previous_;
};

// Through the mesh writer into a file beside the target, moved over it once complete; the other form
// of the same name goes, so that the search finds this one.
bool WriteMesh(const std::filesystem::path& folder, const SampleMesh& sample, std::string* error) {
    const std::filesystem::path target = folder / (sample.name + (sample.text ? ".msh" : ".msb"));
    tools::OutputFile out(target);
    if (!out.Ready()) {
        *error = out.Error();
        return false;
    }
    if (sample.mesh.Save(out.TemporaryGamePath(), !sample.text) != XRD_OK) {
        *error = tools::ShownPath(target) + ": " + sample.mesh.GetErrorText();
        return false;
    }
    if (!out.Commit()) {
        *error = out.Error();
        return false;
    }
    // Only after the commit, so a failed save keeps the other form. A missing file is no error to
    // `remove`.
    std::error_code ignored;
    std::filesystem::remove(folder / (sample.name + (sample.text ? ".msb" : ".msh")), ignored);
    return true;
}

// Removes the meshes and frame files of the folder that the character file no longer names (a skill or
// suit renamed since the folder was last written), so that the folder holds what the file uses.
void RemoveStaleFiles(const std::filesystem::path& folder, const std::set<std::string>& written) {
    std::error_code problem;
    // Gathered first and deleted afterwards, because whether a directory iterator notices changes
    // made during the walk is unspecified.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, problem)) {
        const std::string extension = entry.path().extension().string();
        const bool ours = extension == ".msb" || extension == ".msh" || extension == ".cfp" || extension == ".bin";
        if (ours && entry.is_regular_file() && written.count(entry.path().filename().string()) == 0) {
            stale.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& path : stale) {
        std::filesystem::remove(path, problem);
    }
}

bool WriteMeshesAndFace(const std::filesystem::path& folder, const std::filesystem::path& textures,
                        std::set<std::string>* written, std::string* error) {
    for (const SampleMesh& sample : MakeSampleMeshes()) {
        if (!WriteMesh(folder, sample, error)) {
            return false;
        }
        // Textures are not recorded: ".bmp" is not among the extensions the stale search
        // considers.
        written->insert(sample.name + (sample.text ? ".msh" : ".msb"));
    }
    std::error_code problem;
    std::filesystem::create_directories(textures, problem);
    if (problem) {
        *error = tools::ShownPath(textures) + ": " + problem.message();
        return false;
    }
    for (const SampleTexture& texture : MakeSampleTextures()) {
        if (!tools::WriteOutput(textures / (texture.name + ".bmp"), bmpmake::EncodeBMP(texture.image, false), error)) {
            return false;
        }
    }
    return true;
}

// Failures clear `good` and fall through instead of returning, so that the releases at the end run
// on every path.
bool Write(const std::filesystem::path& folder, const std::filesystem::path& textures, std::string* error) {
    Skeleton* skeleton = MakeSampleSkeleton();
    std::vector<Suit*> suits = MakeSampleSuits();
    std::vector<SampleSkill> skills = MakeSampleSkills();
    std::ostringstream text;
    text << "Tovis sample characters\n"
         << "written by charmake\n"
         << 1 << '\n';
    bool good = WriteSkeleton(text, *skeleton);
    text << suits.size() << '\n';
    for (Suit* suit : suits) {
        good = good && WriteSuit(text, *suit);
    }
    std::set<std::string> written;
    good = good && WriteMeshesAndFace(folder, textures, &written, error);
    // The count goes ahead of its entries. If the loop stops early the two disagree, but the text
    // is then never written to disk.
    text << skills.size() << '\n';
    for (SampleSkill& sample : skills) {
        if (!good) {
            break;
        }
        good = WriteSkill(text, *sample.skill);
        if (!good) {
            *error = "skill \"" + sample.skill->GetName() + "\" could not be written (frame file \"" +
                     sample.skill->GetFailedWrite() + "\")";
            break;
        }
        const std::string base = sample.skill->GetAnimationName();
        if (sample.raw) {
            // A raw skill keeps its ".bin": "posture-stand-base" leaves "posture-stand-base.bin",
            // while "eat" ends up as "eat.cfp" alone.
            written.insert(base + ".bin");
            continue;
        }
        written.insert(base + ".cfp");
        good = tools::WriteOutput(folder / (base + ".cfp"), sample.skill->EncodeCompressed(kFrameTolerance), error);
        // The raw file that came with writing the skill goes even if the compressed one failed;
        // the next pass then stops the loop.
        std::error_code ignored;
        std::filesystem::remove(folder / (base + ".bin"), ignored);
    }
    // A failed stream stays failed, so one check covers all the insertions above.
    if (good && !text) {
        good = false;
        *error = "the skeleton could not be written";
    }
    if (good) {
        good = tools::WriteOutput(folder / kSampleCharacterFile, text.str(), error);
    }
    // After a failure `written` may be incomplete, and files still in use by the existing
    // character file would be taken for stale.
    if (good) {
        RemoveStaleFiles(folder, written);
    }
    ReleaseSampleSkills(&skills);
    for (Suit* suit : suits) {
        suit->Release();
    }
    skeleton->Release();
    // Also reached after a failure, as files may have been added or removed by then.
    host::ForgetDirectoryListings();
    return good;
}

}  // namespace

bool WriteSampleCharacters(const std::filesystem::path& folder, const std::filesystem::path& textures,
                           std::string* error) {
    std::error_code problem;
    std::filesystem::create_directories(folder, problem);
    // `create_directories` returns false for a folder that already exists, so the error code is
    // tested instead.
    if (problem) {
        *error = tools::ShownPath(folder) + ": " + problem.message();
        return false;
    }
    // Both paths are made absolute before the switch; a relative one would afterwards resolve
    // inside the output folder.
    const std::filesystem::path absoluteTextures = std::filesystem::absolute(textures, problem);
    const std::filesystem::path absolute = std::filesystem::absolute(folder, problem);
    // Must outlive the call to Write, whose skills rely on the current folder. That folder is
    // shared by the whole process, so relative paths used on other threads shift too.
    FolderScope scope(absolute, &problem);
    if (problem) {
        *error = tools::ShownPath(folder) + ": " + problem.message();
        return false;
    }
    return Write(absolute, absoluteTextures, error);
}

}  // namespace charmake
