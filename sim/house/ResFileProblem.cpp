/*
 * Turns a failed open into a file name and a reason in words. FileProblem and ChainProblem first
 * rule out paths that are not files, then look for something more exact than the error code,
 * opening the file again where that can name the damage, and fall back on ResErrorText. The
 * answers describe the disk at the time of asking, not at the time of the failure.
 */
#include "sim/house/ResFileProblem.h"

#include "host/Files.h"
#include "resfile/base/PString.h"
#include "resfile/files/IFFResFile.h"

#include <utility>

namespace {

// True for a folder as well, since only the attributes are asked for; callers rule out what is not
// a file with NotAFileReason.
bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Why a resource file refuses its contents, naming the chunk at fault; empty when it does not say.
std::string IFFDamageText(const std::string& path) {
    uint8_t name[256];
    if (path.size() > 255) {
        return {};
    }
    CopyCStrToPStr255(path.c_str(), name);
    IFFResFile file;
    // The damage text belongs to the IFFResFile object, so the file is opened a second time just
    // to obtain it. If it opens now, there is no damage to tell and the caller uses the error
    // code's text.
    if (file.OpenReadOnly(name) == 0) {
        (void)file.Close();
        return {};
    }
    return file.GetDamageText().empty() ? std::string() : "the file is damaged: " + file.GetDamageText();
}

}  // namespace

std::string ResErrorText(OSErr error) {
    const char* text = "the file cannot be used";
    switch (error) {
        case kResErrShortRead:
            text = "the file ends too soon";
            break;
        case kResErrIO:
            text = "the file cannot be read";
            break;
        case kResErrReadOnly:
            text = "the file is read-only";
            break;
        case kResErrAlreadyOpen:
            text = "the file is open already";
            break;
        case kResErrBadFormat:
            text = "the file is damaged or of another kind";
            break;
        case kResErrNoMemory:
            text = "there is not enough memory";
            break;
        case kResErrCannotCreate:
            text = "the file cannot be made";
            break;
        case kResErrExists:
            text = "something of that name is there already";
            break;
        case kResErrShortWrite:
            text = "the disk took only part of what was written (it may be full)";
            break;
        default:
            break;
    }
    return std::string(text) + " (error " + std::to_string(error) + ")";
}

ResFileProblem FileProblem(const std::string& path, OSErr error) {
    // Comes before the existence test, which a folder would pass and so end up described by a mere
    // error code.
    if (const std::string kind = host::NotAFileReason(path.c_str()); !kind.empty()) {
        return ResFileProblem{path, "the path " + kind + ", not a file"};
    }
    if (!Exists(path)) {
        return ResFileProblem{path, "no such file"};
    }
    // Only these two codes speak of the contents; for the others a second open would add nothing.
    if (error == kResErrBadFormat || error == kResErrShortRead) {
        if (std::string damage = IFFDamageText(path); !damage.empty()) {
            return ResFileProblem{path, std::move(damage)};
        }
    }
    return ResFileProblem{path, ResErrorText(error)};
}

// `kinds` must end with an entry whose kind is 0, which stops both loops.
ResFileProblem ChainProblem(const std::string& base, const SeqResKind* kinds) {
    for (const SeqResKind* kind = kinds; kind->kind != 0; ++kind) {
        const std::string path = SeqResFile::ApplyExtension(base, kind->extension);
        uint8_t name[256];
        if (path.size() > 255 || !Exists(path)) {
            continue;
        }
        // This `kind` is a string that hides the loop's pointer within the if alone; below it the
        // name means the pointer again.
        if (const std::string kind = host::NotAFileReason(path.c_str()); !kind.empty()) {
            return ResFileProblem{path, "the path " + kind + ", not a file"};
        }
        CopyCStrToPStr255(path.c_str(), name);
        SeqResFile alone;
        // A list of one kind and its terminator keeps the open from trying the chain's other
        // files, so the error belongs to this path.
        const SeqResKind only[] = {*kind, {0, nullptr}};
        alone.SetKinds(only);
        const OSErr error = alone.OpenPath(name);
        if (error != 0) {
            std::string damage = kind->kind == SeqResKind::kIFF ? IFFDamageText(path) : std::string();
            return ResFileProblem{path, damage.empty() ? ResErrorText(error) : std::move(damage)};
        }
        (void)alone.Close();  // it opens on its own: another of the chain's files is the one at fault
    }
    // None of the chain's files is there; the base itself may be, as some other thing.
    if (const std::string kind = host::NotAFileReason(base.c_str()); !kind.empty()) {
        return ResFileProblem{base, "the path " + kind + ", not a file"};
    }
    // Something lies at the bare base name, so "no such file" would mislead; the endings tried are
    // listed instead, separated by commas.
    if (Exists(base)) {
        std::string endings;
        for (const SeqResKind* kind = kinds; kind->kind != 0; ++kind) {
            endings += std::string(endings.empty() ? "" : ", ") + kind->extension;
        }
        return ResFileProblem{base, "the file's name has none of the endings read (" + endings + ")"};
    }
    return ResFileProblem{base, "no such file"};
}
