/*
 * Holds what resource files have in common: a list of the live ones, an index of their names, and
 * operations built on the virtual calls, such as Open, GetIndString and FreeResource. The
 * constructor links a file in and puts it among those to be asked for their name; NameFromFlatFile
 * or NameIndexed changes that, and the destructor undoes both. IsOnlyOpener uses the index to
 * question few files, while FindOpenFile walks the list.
 */
#include "resfile/files/iResFile.h"

#include "resfile/files/FlatFile.h"

#include "resfile/base/TypeCode.h"
#include "resfile/swap/StringSetSwap.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Head of a doubly linked list, newest file first.
iResFile* gFirstFile = nullptr;

// The files whose names are kept (by key), and those that must be asked. Never destroyed: files may
// close at exit.
struct NameIndex {
    // Several files may share a name, so each key leads to a list of them.
    std::unordered_map<std::string, std::vector<iResFile*>> indexed;
    std::unordered_set<iResFile*> ask;
};

NameIndex& Names() {
    static auto* names = new NameIndex;
    return *names;
}

// Reads string `index` (1-based) of a 'STR#' resource in native order, staying inside the data.
void ReadStringSetEntry(const uint8_t* data, int32_t size, int16_t index, PStr out) {
    // On a bad size or index out is not touched, so the caller clears it beforehand.
    if (size < 2 || index < 1) {
        return;
    }
    int16_t first;
    std::memcpy(&first, data, 2);
    // A first word of 0xFFFF marks the layout with a separate count and zero-ended strings;
    // otherwise that word is the count and each string starts with its length byte.
    if (static_cast<uint16_t>(first) == 0xFFFF) {
        if (size < 4) {
            return;
        }
        int16_t count;
        std::memcpy(&count, data + 2, 2);
        if (index > count) {
            return;
        }
        int32_t pos = 4;
        for (int16_t i = 1; pos < size; ++i) {
            const void* end = std::memchr(data + pos, 0, static_cast<size_t>(size - pos));
            // A last string without its zero byte runs to the end of the data.
            const int32_t length =
                end != nullptr ? static_cast<int32_t>(static_cast<const uint8_t*>(end) - data) - pos : size - pos;
            if (i == index) {
                const int32_t n = length > 255 ? 255 : length;
                std::memcpy(out + 1, data + pos, static_cast<size_t>(n));
                out[0] = static_cast<uint8_t>(n);
                return;
            }
            // The extra 1 steps over the zero byte: a string of length 2 at 4 puts the next one at
            // 7.
            pos += length + 1;
        }
        return;
    }
    if (index > first) {
        return;
    }
    int32_t pos = 2;
    for (int16_t i = 1; pos < size; ++i) {
        int32_t length = data[pos];
        // A length that runs past the data is cut: with size 10, pos 6 and a length byte of 9, 3
        // characters remain.
        if (pos + 1 + length > size) {
            length = size - pos - 1;
        }
        if (i == index) {
            std::memcpy(out + 1, data + pos + 1, static_cast<size_t>(length));
            out[0] = static_cast<uint8_t>(length);
            // The classic layout came from Mac tools: their bullet and apostrophe differ.
            for (int32_t k = 1; k <= length; ++k) {
                if (out[k] == 0xA1) {
                    out[k] = 'o';
                } else if (out[k] == 0xD5) {
                    out[k] = '\'';
                }
            }
            return;
        }
        pos += 1 + length;
    }
}

}  // namespace

iResFile::iResFile() : next_(gFirstFile), prev_(nullptr), error_(0), nameSource_(NameSource::kAsk) {
    if (gFirstFile != nullptr) {
        gFirstFile->prev_ = this;
    }
    gFirstFile = this;
    Names().ask.insert(this);
}

iResFile::~iResFile() {
    // Works from nameSource_ and nameKey_ alone, since the derived part that could answer GetName
    // is already gone.
    Unindex();
    (prev_ != nullptr ? prev_->next_ : gFirstFile) = next_;
    if (next_ != nullptr) {
        next_->prev_ = prev_;
    }
}

iResFile* iResFile::FirstFile() {
    return gFirstFile;
}

OSErr iResFile::Open(const char* name, uint16_t flags) {
    if (std::strlen(name) > 255) {
        return SetError(kResErrIO);
    }
    uint8_t path[256];
    PStrClear(path);
    PStrAppendCStr(name, path, 256);
    OSErr error = OpenPath(path);
    if (error == 0) {
        return 0;
    }
    // Bit 0 allows creation after any failed open. The file is then opened in a second step,
    // because Create need not leave it open; SeqResFile, for one, keeps none of the files it
    // makes.
    if ((flags & 1) == 0) {
        return error;
    }
    error = Create(path);
    if (error != 0) {
        return error;
    }
    return OpenPath(path);
}

void iResFile::GetIndString(PStr out, int16_t listId, int16_t index) {
    PStrClear(out);
    // A set someone already holds stays theirs: freeing it would leave them a disposed handle.
    const bool held = IsResourceLoaded(TypeCode("STR#"), listId) != 0;
    // The held test above has to precede this call, which may itself load the set and so change
    // the answer.
    MacHandle* set = GetResource(TypeCode("STR#"), listId, StringSetSwapProc);
    if (set == nullptr) {
        return;
    }
    ReadStringSetEntry(HLock(set), GetHandleSize(set), index, out);
    HUnlock(set);
    if (!held) {
        (void)FreeResource(set);  // the string is copied out
    }
}

// A kind that does not override this reports its resources as held, so GetIndString does not free
// the set it read.
int16_t iResFile::IsResourceLoaded(uint32_t, int16_t) {
    return 1;
}

int16_t iResFile::IsIndResourceLoaded(uint32_t, int16_t) {
    return 1;
}

OSErr iResFile::FreeResource(MacHandle* handle) {
    ReleaseResource(handle);
    // A handle the file did not release is left alone; disposing it could pull memory from under
    // its real owner.
    if (GetError() == 0) {
        DisposeHandle(handle);
        if (MemError() != 0) {
            SetError(MemError());
        }
    }
    return GetError();
}

int16_t iResFile::IsSameFile(iResFile* other) {
    if (IsOpen() == 0 || other->IsOpen() == 0) {
        return 0;
    }
    // A file that cannot tell its name is no other file, though both failed names come back empty.
    uint8_t mine[256];
    uint8_t theirs[256];
    if (GetName(mine) != 0 || other->GetName(theirs) != 0) {
        return 0;
    }
    return PStrCompareNoCase(mine, theirs) == 0 ? 1 : 0;
}

void iResFile::Unindex() {
    NameIndex& names = Names();
    if (nameSource_ == NameSource::kAsk) {
        names.ask.erase(this);
    } else if (nameSource_ == NameSource::kIndexed && !nameKey_.empty()) {
        // A name whose last file leaves is erased too, so the index holds no empty lists.
        auto files = names.indexed.find(nameKey_);
        if (files != names.indexed.end()) {
            std::erase(files->second, this);
            if (files->second.empty()) {
                names.indexed.erase(files);
            }
        }
    }
    nameKey_.clear();
}

// Such a file is in neither container; IsOnlyOpener finds it through FlatFile::OpenFilesWithPath.
void iResFile::NameFromFlatFile() {
    Unindex();
    nameSource_ = NameSource::kFlatFile;
}

void iResFile::NameIndexed(ConstPStr name) {
    // Must come before nameKey_ changes, as the old entry is looked up by the old key.
    Unindex();
    nameSource_ = NameSource::kIndexed;
    nameKey_ = PStrKeyNoCase(name);
    if (!nameKey_.empty()) {
        Names().indexed[nameKey_].push_back(this);
    }
}

// Only files that can have this file's name are asked: an open flat file of that path, a file whose
// name is kept under it, and the kinds that keep no name.
int16_t iResFile::IsOnlyOpener() {
    // A closed file, or below one that cannot tell its name, counts as its own only opener.
    if (IsOpen() == 0) {
        return 1;
    }
    uint8_t mine[256];
    if (GetName(mine) != 0) {
        return 1;
    }
    // The index merely proposes candidates; IsSameFile confirms that each is open and has the name
    // now. The null test covers flat files that are not resource files, for which the cast below
    // gives null.
    const auto sharesName = [this](iResFile* file) { return file != nullptr && file != this && IsSameFile(file) != 0; };
    for (FlatFile* flat : FlatFile::OpenFilesWithPath(mine)) {
        if (sharesName(dynamic_cast<iResFile*>(flat))) {
            return 0;
        }
    }
    NameIndex& names = Names();
    if (auto files = names.indexed.find(PStrKeyNoCase(mine)); files != names.indexed.end()) {
        // The loop runs over a copy, here and for the asked files, so a change to the index during
        // the virtual calls cannot invalidate it.
        for (iResFile* file : std::vector<iResFile*>(files->second)) {
            if (sharesName(file)) {
                return 0;
            }
        }
    }
    for (iResFile* file : std::vector<iResFile*>(names.ask.begin(), names.ask.end())) {
        if (sharesName(file)) {
            return 0;
        }
    }
    return 1;
}

// When several open files match, the most recently constructed one is returned; files whose name
// cannot be got are passed over.
iResFile* iResFile::FindOpenFile(ConstPStr path) {
    for (iResFile* file = gFirstFile; file != nullptr; file = file->next_) {
        if (file->IsOpen() == 0) {
            continue;
        }
        uint8_t name[256];
        if (file->GetName(name) == 0 && PStrCompareNoCase(name, path) == 0) {
            return file;
        }
    }
    return nullptr;
}
