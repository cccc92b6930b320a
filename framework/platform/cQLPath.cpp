/*
 * Keeps a path in two forms, whole and as four parts, with a flag for each saying whether it is
 * current. Getters first rebuild a stale form from the other; the edit functions do the same, then
 * mark the other form stale. Making a path absolute works on the whole form and leaves the parts
 * to be split anew. Write through an edit function's reference before the other form is next read:
 * a later write through it changes no flag and would go unnoticed.
 */
#include "framework/platform/cQLPath.h"

#include <string>
#include <vector>

#include "host/Files.h"

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The working directory as a game path (`\` separators, no drive: the drive-less paths are the Linux
// ones), in the game's code page as the host gives it.
std::string CurrentDirectory() {
    std::vector<char> buffer(MAX_PATH);
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    // A buffer that is too small makes the call return the size needed, terminator included;
    // success returns the length without it. A 300-character folder thus gives 301 first, then
    // 300.
    if (length >= buffer.size()) {
        buffer.resize(length);
        length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    // On failure the root stands in, which adds no components.
    if (length == 0 || length >= buffer.size())
        return "\\";
    std::string folder(buffer.data(), length);
    for (char& c : folder) {
        if (c == '/')
            c = '\\';
    }
    return folder;
}

void AppendComponents(const std::string& path, std::vector<std::string>& components) {
    size_t start = 0;
    // The bound is inclusive, so a path ending in a separator gives one last empty component,
    // dropped below like those between doubled separators.
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const std::string component = path.substr(start, end - start);
        if (component == "..") {
            // ".." also removes components already in the list: "..\maps" after home, game leaves
            // home, maps. At the root it does nothing.
            if (!components.empty())
                components.pop_back();
        } else if (!component.empty() && component != ".") {
            components.push_back(component);
        }
        start = end + 1;
    }
}

}  // namespace

const cQLString& cQLPath::GetFullPath() {
    if (!mFullPathValid)
        JoinNow();
    return mFullPath;
}

cQLString& cQLPath::EditFullPath() {
    GetFullPath();
    mPartsValid = false;
    return mFullPath;
}

bool cQLPath::EnsureParts() {
    return mPartsValid || SplitNow();
}

const cQLString& cQLPath::GetDrive() {
    EnsureParts();
    return mDrive;
}

const cQLString& cQLPath::GetDirectory() {
    EnsureParts();
    return mDirectory;
}

const cQLString& cQLPath::GetName() {
    EnsureParts();
    return mName;
}

const cQLString& cQLPath::GetExtension() {
    EnsureParts();
    return mExtension;
}

cQLString& cQLPath::EditPart(cQLString& part) {
    // The full path goes stale only if the split worked; otherwise it is the one good copy and
    // must not be joined over from empty parts.
    if (EnsureParts())
        mFullPathValid = false;
    return part;
}

cQLString& cQLPath::EditDrive() {
    return EditPart(mDrive);
}

cQLString& cQLPath::EditDirectory() {
    return EditPart(mDirectory);
}

cQLString& cQLPath::EditName() {
    return EditPart(mName);
}

cQLString& cQLPath::EditExtension() {
    return EditPart(mExtension);
}

void cQLPath::SetFullPath(const cQLString& fullPath) {
    EditFullPath() = fullPath;
}

bool cQLPath::Split() {
    return SplitNow();
}

void cQLPath::SetParts(const cQLString& drive, const cQLString& directory, const cQLString& name,
                       const cQLString& extension) {
    mDrive = drive;
    mDirectory = directory;
    mName = name;
    mExtension = extension;
    mPartsValid = true;
    mFullPathValid = false;
}

void cQLPath::Join() {
    JoinNow();
}

bool cQLPath::SetAbsolutePath(const cQLString& path) {
    SetFullPath(path);
    return MakeAbsolute();
}

bool cQLPath::MakeAbsolute() {
    // Called for its effect: changed parts must be joined before MakeAbsoluteNow reads mFullPath.
    GetFullPath();
    return MakeAbsoluteNow();
}

// Reads mFullPath as it stands, so changed parts must be joined first or they are lost.
// "C:\maps\town.dat" has directoryEnd 8 and nameEnd 12, giving "C:", "\maps\", "town" and ".dat".
bool cQLPath::SplitNow() {
    const std::string& path = mFullPath;
    const size_t driveLength = path.size() >= 2 && path[1] == ':' ? 2 : 0;
    const size_t lastSeparator = path.find_last_of("\\/");
    const size_t directoryEnd =
        lastSeparator != std::string::npos && lastSeparator >= driveLength ? lastSeparator + 1 : driveLength;
    const size_t lastDot = path.find_last_of('.');
    // A dot before directoryEnd belongs to a folder: "\v1.2\readme" has no extension.
    const size_t nameEnd = lastDot != std::string::npos && lastDot >= directoryEnd ? lastDot : path.size();
    const size_t directoryLength = directoryEnd - driveLength;
    const size_t nameLength = nameEnd - directoryEnd;
    const size_t extensionLength = path.size() - nameEnd;
    mDrive.clear();
    mDirectory.clear();
    mName.clear();
    mExtension.clear();
    // The extension's length counts its dot.
    if (directoryLength > kMaxPart || nameLength > kMaxPart || extensionLength > kMaxPart) {
        mPartsValid = false;
        return false;
    }
    mDrive = path.substr(0, driveLength);
    mDirectory = path.substr(driveLength, directoryLength);
    mName = path.substr(directoryEnd, nameLength);
    mExtension = path.substr(nameEnd);
    mPartsValid = true;
    return true;
}

void cQLPath::JoinNow() {
    std::string path;
    // Just the first character of the drive is used, so "C" and "C:" both give "C:".
    if (!mDrive.empty()) {
        path += mDrive[0];
        path += ':';
    }
    path += mDirectory;
    // Missing punctuation is supplied: directory "\maps", name "town" and extension "dat" join to
    // "\maps\town.dat".
    if (!mDirectory.empty() && !IsSeparator(mDirectory.back()))
        path += '\\';
    path += mName;
    if (!mExtension.empty() && mExtension[0] != '.')
        path += '.';
    path += mExtension;
    mFullPath = path;
    mFullPathValid = true;
}

bool cQLPath::MakeAbsoluteNow() {
    const std::string& path = mFullPath;
    std::string drive;
    std::string rest = path;
    if (path.size() >= 2 && path[1] == ':') {
        drive = path.substr(0, 2);
        rest = path.substr(2);
    }
    std::vector<std::string> components;
    // A drive-relative path ("C:name") starts at the drive's root: the host keeps no current folder per
    // drive, and reads such paths from the root too.
    if (drive.empty() && (rest.empty() || !IsSeparator(rest[0])))
        AppendComponents(CurrentDirectory(), components);
    AppendComponents(rest, components);
    std::string absolute = drive + "\\";
    for (size_t i = 0; i < components.size(); ++i) {
        absolute += components[i];
        if (i + 1 < components.size())
            absolute += '\\';
    }
    // Components carry no separators, so a trailing one is put back here; without components the
    // path is already the root.
    if (!components.empty() && !rest.empty() && IsSeparator(rest.back()))
        absolute += '\\';
    // Checked before any member is written, so failure leaves the path unchanged.
    if (absolute.size() > MAX_PATH)
        return false;
    mFullPath = absolute;
    mFullPathValid = true;
    mPartsValid = false;
    return true;
}

// `folder` must not be the same string as `path`, because it is written before `name` is cut from
// `path`. "\maps\town\" gives "\maps\" and "town\".
void SplitFolderAndName(const cQLString& path, cQLString& folder, cQLString& name) {
    if (path.empty())
        return;
    // The last separator of the kind that is not the path's final character.
    const std::string body = path.substr(0, path.size() - 1);
    size_t separator = body.find_last_of('\\');
    // Tried only without a `\`, so "a\b/c" splits into "a\" and "b/c".
    if (separator == std::string::npos)
        separator = body.find_last_of('/');
    if (separator == std::string::npos) {
        folder = "\\";
        name = path;
        return;
    }
    folder = path.substr(0, separator + 1);
    name = path.substr(separator + 1);
}
