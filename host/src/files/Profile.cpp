// The private-profile functions over IniDocument.
#include "host/Profile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Files.h"
#include "host/ShownName.h"
#include "host/SystemText.h"
#include "host/src/files/IniDocument.h"
#include "host/src/files/PathResolver.h"

namespace {

using host::files::FileStamp;
using host::files::IniDocument;

// The last file read, kept as long as its stamp shows it unchanged: a caller that grows its buffer
// until a long value fits reads and parses the file once, not once per try.
class LastDocument {
public:
    std::shared_ptr<const IniDocument> Load(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        FileStamp now;
        if (document_ != nullptr && path == path_ && host::files::ReadStamp(path, now) &&
            host::files::Unchanged(stamp_, now)) {
            return document_;
        }
        FileStamp stamp;
        auto document = std::make_shared<const IniDocument>(IniDocument::Load(path, &stamp));
        path_ = path;
        stamp_ = stamp;
        document_ = document;
        return document;
    }

    void Forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        document_.reset();
    }

private:
    std::mutex mutex_;
    std::string path_;
    FileStamp stamp_;
    std::shared_ptr<const IniDocument> document_;
};

LastDocument& Documents() {
    static LastDocument* documents = new LastDocument;  // never destroyed: settings may be read during exit
    return *documents;
}

// One string into the buffer, cut to size - 1 characters; returns the characters copied.
DWORD CopyString(std::string_view text, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const size_t count = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

// NUL-terminated names followed by one more NUL. A list that does not fit ends with its last name
// cut and two NULs, and the result is size - 2.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    size_t room = size - 1;
    char* out = buffer;
    for (const std::string& name : names) {
        const size_t needed = name.size() + 1;
        if (needed > room) {
            if (room > 0) {
                std::memcpy(out, name.data(), room - 1);
                out += room - 1;
                *out++ = '\0';
            }
            *out = '\0';
            return size - 2;
        }
        std::memcpy(out, name.c_str(), needed);
        out += needed;
        room -= needed;
    }
    *out = '\0';
    return static_cast<DWORD>(out - buffer);
}

std::vector<std::string> GameTexts(std::vector<std::string> names) {
    for (std::string& name : names) {
        name = host::GameText(name);
    }
    return names;
}

std::string_view StripQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::string DefaultText(const char* defaultValue) {
    // Windows drops the default's trailing blanks.
    std::string text = defaultValue == nullptr ? std::string() : std::string(defaultValue);
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace

// The ini file is UTF-8 text; the game asks and is answered in its own code page. Names are converted
// on the way in, values and name lists on the way out, so that the lines a call does not touch stay
// byte for byte.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName) {
    const std::string fallback = DefaultText(defaultValue);
    const std::shared_ptr<const IniDocument> loaded = Documents().Load(host::ResolvePath(fileName));
    const IniDocument& document = *loaded;
    if (section == nullptr) {
        if (!document.Exists()) {
            return CopyString(fallback, buffer, size);
        }
        return CopyList(GameTexts(document.Sections()), buffer, size);
    }
    if (key == nullptr) {
        auto keys = document.Keys(host::SystemText(section));
        if (!keys || keys->empty()) {
            return CopyString(fallback, buffer, size);
        }
        return CopyList(GameTexts(*keys), buffer, size);
    }
    const std::optional<std::string_view> value = document.Value(host::SystemText(section), host::SystemText(key));
    return CopyString(value ? host::GameText(StripQuotes(*value)) : fallback, buffer, size);
}

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* fileName) {
    const std::shared_ptr<const IniDocument> document = Documents().Load(host::ResolvePath(fileName));
    const std::optional<std::string_view> value =
        section != nullptr && key != nullptr ? document->Value(host::SystemText(section), host::SystemText(key))
                                             : std::nullopt;
    if (!value || value->empty()) {
        return static_cast<UINT>(defaultValue);
    }
    const std::string_view text = StripQuotes(*value);
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    uint32_t result = 0;
    for (; i < text.size(); ++i) {
        const char c = host::files::FoldCase(text[i]);
        uint32_t digit = c >= '0' && c <= '9'   ? static_cast<uint32_t>(c - '0')
                         : c >= 'a' && c <= 'f' ? static_cast<uint32_t>(c - 'a' + 10)
                                                : 99u;
        if (digit >= base) {
            break;
        }
        result = result * base + digit;
    }
    return negative ? 0u - result : result;
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName) {
    if (section == nullptr || fileName == nullptr) {
        // Windows' "flush the cache" call: there is no cache here.
        return FALSE;
    }
    const std::string path = host::ResolvePath(fileName);
    IniDocument document = IniDocument::Load(path);
    bool changed = false;
    if (key == nullptr) {
        changed = document.DeleteSection(host::SystemText(section));
    } else if (value == nullptr) {
        changed = document.DeleteKey(host::SystemText(section), host::SystemText(key));
    } else {
        changed = document.SetValue(host::SystemText(section), host::SystemText(key), host::SystemText(value));
    }
    if (!changed) {
        return TRUE;
    }
    const bool created = !document.Exists();
    Documents().Forget();
    if (!document.Save(path)) {
        return host::files::FailFromErrno(true);
    }
    if (created) {
        host::ForgetDirectoryListings();
    }
    return TRUE;
}

std::vector<std::string> host::IgnoredProfileLines(const char* fileName) {
    const std::shared_ptr<const IniDocument> loaded = Documents().Load(host::ResolvePath(fileName));
    // The names in them as written, as every message shows a name.
    std::vector<std::string> lines = loaded->Ignored();
    for (std::string& line : lines)
        line = host::ShownSystemName(line);
    return lines;
}

std::optional<std::string> host::ProfileValueAsWritten(const char* section, const char* key, const char* fileName) {
    const std::shared_ptr<const IniDocument> loaded = Documents().Load(host::ResolvePath(fileName));
    const std::optional<std::string_view> value = loaded->Value(host::SystemText(section), host::SystemText(key));
    if (!value)
        return std::nullopt;
    return std::string(StripQuotes(*value));
}
