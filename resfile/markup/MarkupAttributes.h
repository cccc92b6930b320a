// One element of tag text: its attributes, each a name and a value, in the order read. The parser
// lowers letters outside quotes, so names and values compare as they were written inside quotes only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CharBuffer;

class MarkupAttributes {
public:
    struct Attribute {
        std::string name;
        std::string value;
        bool operator==(const Attribute&) const = default;
    };

    // The largest number of attributes one element keeps; characters for further ones are dropped.
    static constexpr int32_t kMaxAttributes = 0x7FFF;

    // Reads characters until the source gives 0, adding to the attributes. Always 1.
    int16_t Parse(CharBuffer* source);
    // The value of the first attribute named exactly so (case counts); null when none.
    const char* FindValue(const char* name) const;
    // The value read as a decimal number; false without a value or when it does not start with one.
    bool GetIntValue(const char* name, int32_t* out) const;
    // Null outside 0..count - 1.
    const char* GetName(int32_t index) const;
    // The value of the attribute at the cursor; null when the cursor is past the last one.
    const char* GetValue() const;
    void Clear();

    int16_t Count() const { return static_cast<int16_t>(attributes_.size()); }
    int32_t LastIndex() const { return Count() - 1; }
    int32_t Cursor() const { return cursor_; }
    void SetCursor(int32_t index) { cursor_ = index; }
    const std::vector<Attribute>& Attributes() const { return attributes_; }
    // For building an element to write.
    void Add(const std::string& name, const std::string& value) { attributes_.push_back({name, value}); }

    bool operator==(const MarkupAttributes& other) const { return attributes_ == other.attributes_; }

private:
    // The attribute at the cursor, made (with any before it) when the cursor is past the last one.
    Attribute* AtCursor();

    std::vector<Attribute> attributes_;
    int32_t cursor_ = 0;
};
