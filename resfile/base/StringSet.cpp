#include "resfile/base/StringSet.h"

#include "resfile/base/TypeCode.h"
#include "resfile/swap/StringSetSwap.h"

#include <algorithm>
#include <cstring>

namespace {

// A set holds at most what its 16-bit count can say.
constexpr size_t kMaxStrings = 0x7FFF;

}  // namespace

StringSet::StringSet() : file_(nullptr), id_(0), loadedType_(0) {
    PStrClear(name_);
}

StringSet::StringSet(iResFile* file, int16_t id) : StringSet() {
    (void)LoadType(file, id, kStringSetType);  // a set that cannot be read is empty
}

StringSet::~StringSet() = default;

OSErr StringSet::Load(iResFile* file, int16_t id) {
    if (LoadType(file, id, kStringSetType) == 0) {
        return 0;
    }
    return LoadType(file, id, kCStringSetResType);
}

OSErr StringSet::LoadType(iResFile* file, int16_t id, uint32_t type) {
    FreeStrings();
    damage_.clear();
    PStrClear(name_);
    loadedType_ = 0;
    id_ = 0;
    file_ = file;
    // A set someone already holds stays theirs: only a handle loaded here is given back.
    const bool held = file->IsResourceLoaded(type, id) != 0;
    MacHandle* handle = file->GetResource(type, id, type == kStringSetType ? StringSetSwapProc : nullptr);
    if (handle == nullptr) {
        return file->GetError() != 0 ? file->GetError() : kResErrNotFound;
    }
    file->GetResourceName(handle, name_);
    id_ = id;
    const uint8_t* data = HLock(handle);
    if (type == kStringSetType) {
        ReadStringList(data, GetHandleSize(handle));
    } else {
        ReadCaretText(data, GetHandleSize(handle));
    }
    HUnlock(handle);
    if (!held) {
        (void)file->FreeResource(handle);  // the strings are copied out
    }
    loadedType_ = type;
    return 0;
}

// Every count and length is checked against the data, so a damaged set gives the strings that fit; the
// first fault found is noted in damage_.
void StringSet::ReadStringList(const uint8_t* data, int32_t size) {
    // An empty set is written as a count alone (2 bytes) or a marker and a count; longer and all 0 is a
    // list wiped in place, which would otherwise read as a whole empty one.
    if (size > 2 && std::all_of(data, data + size, [](uint8_t b) { return b == 0; })) {
        damage_ = "its " + std::to_string(size) + " bytes are all 0, so it holds no strings";
        return;
    }
    if (size < 2) {
        damage_ = std::to_string(size) + " bytes, too few for its count";
        return;
    }
    uint16_t first;
    std::memcpy(&first, data, 2);
    const auto fewer = [this](int32_t count) {
        damage_ = count < 0 ? "its count " + std::to_string(count) + " is negative"
                            : "its count says " + std::to_string(count) + " strings but " + std::to_string(Count()) +
                                  " fit in it";
    };
    if (first == 0xFFFF) {
        if (size < 4) {
            damage_ = std::to_string(size) + " bytes, too few for its count";
            return;
        }
        int16_t count;
        std::memcpy(&count, data + 2, 2);
        int32_t pos = 4;
        for (int16_t i = 0; i < count && pos < size; ++i) {
            const void* end = std::memchr(data + pos, 0, static_cast<size_t>(size - pos));
            const int32_t length =
                end != nullptr ? static_cast<int32_t>(static_cast<const uint8_t*>(end) - (data + pos)) : size - pos;
            if (end == nullptr && damage_.empty()) {
                damage_ = "string " + std::to_string(i + 1) + " runs past its end";
            }
            strings_.emplace_back(reinterpret_cast<const char*>(data + pos), static_cast<size_t>(length));
            pos += length + 1;
        }
        if (count < 0 || Count() < count) {
            fewer(count);
        }
        return;
    }
    const auto count = static_cast<int16_t>(first);
    int32_t pos = 2;
    for (int16_t i = 0; i < count && pos < size; ++i) {
        int32_t length = data[pos];
        if (pos + 1 + length > size) {
            length = size - pos - 1;
            damage_ = "string " + std::to_string(i + 1) + " runs past its end";
        }
        std::string text(reinterpret_cast<const char*>(data + pos + 1), static_cast<size_t>(length));
        // The classic layout comes from Mac tools, whose bullet and curly apostrophe differ from ours.
        for (char& c : text) {
            if (static_cast<uint8_t>(c) == 0xA1) {
                c = 'o';
            } else if (static_cast<uint8_t>(c) == 0xD5) {
                c = '\'';
            }
        }
        strings_.push_back(std::move(text));
        pos += 1 + length;
    }
    if ((count < 0 || Count() < count) && damage_.empty()) {
        fewer(count);
    }
}

void StringSet::ReadCaretText(const uint8_t* data, int32_t size) {
    int32_t open = -1;
    for (int32_t i = 0; i < size && strings_.size() < kMaxStrings; ++i) {
        if (data[i] != '^') {
            continue;
        }
        if (open < 0) {
            open = i + 1;
        } else {
            strings_.emplace_back(reinterpret_cast<const char*>(data + open), static_cast<size_t>(i - open));
            open = -1;
        }
    }
}

OSErr StringSet::Write(iResFile* file, int16_t id) {
    int32_t size = 4;
    for (const std::string& s : strings_) {
        size += static_cast<int32_t>(std::strlen(s.c_str())) + 1;
    }
    MacHandle* handle = NewHandle(size);
    if (handle == nullptr) {
        // Nothing is written, and the caller hears it: 0 would say the strings were saved.
        return kResErrNoMemory;
    }
    uint8_t* data = HLock(handle);
    const uint16_t marker = 0xFFFF;
    const int16_t count = Count();
    std::memcpy(data, &marker, 2);
    std::memcpy(data + 2, &count, 2);
    int32_t pos = 4;
    for (const std::string& s : strings_) {
        const size_t length = std::strlen(s.c_str());
        std::memcpy(data + pos, s.c_str(), length + 1);
        pos += static_cast<int32_t>(length) + 1;
    }
    HUnlock(handle);

    file->AddResource(handle, kStringSetType, id, name_, 1);
    if (OSErr error = file->GetError(); error != 0) {
        // The file did not take the handle, so it is still ours.
        DisposeHandle(handle);
        return error;
    }
    file->WriteResource(handle);
    const OSErr writeError = file->GetError();
    // Given back even after a failed write, so that the file holds no handle that nobody owns.
    const OSErr freeError = file->FreeResource(handle);
    if (writeError != 0) {
        return writeError;
    }
    if (freeError != 0) {
        return freeError;
    }
    loadedType_ = kStringSetType;
    return 0;
}

void StringSet::GetName(PStr name) const {
    PStrCopy(name_, name);
}

void StringSet::SetName(ConstPStr name) {
    PStrCopy(name, name_);
}

void StringSet::GetCString(int16_t index, char* buffer, int32_t size) const {
    if (size <= 0) {
        return;
    }
    buffer[0] = '\0';
    if (!InRange(index)) {
        return;
    }
    const char* text = strings_[static_cast<size_t>(index - 1)].c_str();
    const size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

void StringSet::GetPString(int16_t index, PStr out) const {
    char text[256];
    GetCString(index, text, 256);
    const size_t length = std::strlen(text);
    out[0] = static_cast<uint8_t>(length);
    std::memcpy(out + 1, text, length);
}

const char* StringSet::GetStringPtr(int16_t index) const {
    return InRange(index) ? strings_[static_cast<size_t>(index - 1)].c_str() : nullptr;
}

void StringSet::SetString(int16_t index, const char* chars, int32_t length) {
    if (length < 0) {
        return;
    }
    std::string text(chars, static_cast<size_t>(length));
    if (InRange(index)) {
        strings_[static_cast<size_t>(index - 1)] = std::move(text);
    } else if (index == Count() + 1 && strings_.size() < kMaxStrings) {
        strings_.push_back(std::move(text));
    }
}

void StringSet::SetCString(int16_t index, const char* text) {
    SetString(index, text, static_cast<int32_t>(std::strlen(text)));
}

void StringSet::SetPString(int16_t index, ConstPStr text) {
    SetString(index, reinterpret_cast<const char*>(text + 1), text[0]);
}

void StringSet::InsertString(int16_t index, const char* chars, int32_t length) {
    if (strings_.size() >= kMaxStrings || length < 0) {
        return;
    }
    if (index > Count() + 1 || index < 0) {
        index = static_cast<int16_t>(Count() + 1);
    } else if (index == 0) {
        index = 1;
    }
    strings_.insert(strings_.begin() + (index - 1), std::string());
    SetString(index, chars, length);
}

void StringSet::InsertPString(int16_t index, ConstPStr text) {
    InsertString(index, reinterpret_cast<const char*>(text + 1), text[0]);
}

void StringSet::DeleteString(int16_t index) {
    if (InRange(index)) {
        strings_.erase(strings_.begin() + (index - 1));
    }
}

void StringSet::FreeStrings() {
    strings_.clear();
}
