/*
 * Opens, creates and closes a chain of files from one base path. SetKinds copies the table of
 * kinds and extensions; OpenPath walks it in order, makes a member for each row and adds those
 * that open. Close and the destructor empty the chain through DeleteMembers. basePath_ keeps the
 * path as it was given, and NameIndexed follows each change to it so that the shared name index
 * can find the chain.
 */
#include "resfile/files/SeqResFile.h"

#include "resfile/files/FlatResFile.h"
#include "resfile/files/IFFResFile.h"
#include "resfile/files/ResolveResFile.h"

#include <cctype>
#include <memory>

namespace {

std::string ToString(ConstPStr s) {
    return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

// False when the text does not fit: a path is never shortened.
bool ToPStr(const std::string& text, PStr out) {
    // One length byte can state at most 255; the 256 passed below counts that byte as well.
    if (text.size() > 255) {
        return false;
    }
    PStrClear(out);
    PStrAppendCStr(text.c_str(), out, 256);
    return true;
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        // Without the cast, a byte above 127 could reach tolower as a negative value, for which
        // its behaviour is undefined.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

SeqResFile::SeqResFile() {
    // Naming the chain, even with an empty path, takes it out of the set of files to be asked,
    // where the iResFile constructor put it.
    PStrClear(basePath_);
    NameIndexed(basePath_);
}

SeqResFile::~SeqResFile() {
    DeleteMembers();
}

void SeqResFile::SetKinds(const SeqResKind* table) {
    kinds_.clear();
    for (int32_t i = 0; table[i].kind != 0 && i < kMaxKinds; ++i) {
        // A null extension becomes "", for which ApplyExtension returns the base path unchanged.
        kinds_.push_back(Kind{table[i].kind, table[i].extension != nullptr ? table[i].extension : ""});
    }
}

iResFile* SeqResFile::MakeMember(uint32_t kind) {
    switch (kind) {
        case SeqResKind::kIFF:
            return new IFFResFile;
        case SeqResKind::kFlat:
            return new FlatResFile;
        case SeqResKind::kFolder:
            return new ResolveResFile;
        default:
            return nullptr;
    }
}

std::string SeqResFile::CurrentExtension(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // A dot in a folder name does not count: "data.v1/snd" has its dot at 4 and its separator at
    // 7, so the result is "".
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) {
        return std::string();
    }
    return Lowered(path.substr(dot));
}

std::string SeqResFile::ApplyExtension(const std::string& path, const std::string& extension) {
    if (extension.size() < 2 || extension[0] != '.') {
        return path;
    }
    const std::string current = CurrentExtension(path);
    if (!current.empty() && current == Lowered(extension)) {
        return path;
    }
    // For ".iff", "snd.IFF" was returned as it is above, while "snd.mdf" becomes "snd.mdf.iff".
    return path + extension;
}

void SeqResFile::DeleteMembers() {
    while (CountMembers() > 0) {
        iResFile* last = GetMember(CountMembers() - 1);
        // Taken out before the delete, so the chain holds no pointer to a destroyed member.
        RemoveMember(last);
        delete last;
    }
}

OSErr SeqResFile::OpenPath(ConstPStr path) {
    (void)Close();  // what was open before is let go; how that went is not this open's result
    const std::string base = ToString(path);
    const size_t separator = base.find_last_of("/\\");
    if (base.substr(separator == std::string::npos ? 0 : separator + 1).empty()) {
        return SetError(-1);
    }
    OSErr result = -1;
    for (const Kind& k : kinds_) {
        std::unique_ptr<iResFile> member(MakeMember(k.kind));
        if (member == nullptr) {
            continue;
        }
        uint8_t memberPath[256];
        const OSErr error =
            ToPStr(ApplyExtension(base, k.extension), memberPath) ? member->OpenPath(memberPath) : kResErrIO;
        if (error == 0) {
            // Ownership passes to the chain; a member that failed to open is destroyed by its
            // unique_ptr.
            AddMember(member.release());
            result = 0;
        } else if (CountMembers() == 0) {
            // Errors count while no member is open: if ".mdf" fails and ".iff" opens, the result
            // stays 0.
            result = error;
        }
    }
    if (result == 0) {
        PStrCopy(path, basePath_);
        NameIndexed(basePath_);
    }
    return SetError(result);
}

OSErr SeqResFile::Create(ConstPStr path) {
    const std::string base = ToString(path);
    const bool hasExtension = !CurrentExtension(base).empty();
    OSErr result = -1;
    bool created = false;
    for (const Kind& k : kinds_) {
        std::unique_ptr<iResFile> member(MakeMember(k.kind));
        if (member == nullptr) {
            continue;
        }
        uint8_t memberPath[256];
        const std::string target = hasExtension ? base : ApplyExtension(base, k.extension);
        // The member is discarded after creating its file, so the chain itself is unchanged and
        // OpenPath is still needed.
        const OSErr error = ToPStr(target, memberPath) ? member->Create(memberPath) : kResErrIO;
        if (error == 0) {
            created = true;
            result = 0;
        } else if (!created) {
            result = error;
        }
    }
    return SetError(result);
}

OSErr SeqResFile::Close() {
    const OSErr result = ChainResFile::Close();
    DeleteMembers();
    PStrClear(basePath_);
    NameIndexed(basePath_);
    return result;
}

OSErr SeqResFile::GetName(PStr path) {
    PStrCopy(basePath_, path);
    return SetError(0);
}
