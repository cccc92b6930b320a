// An ordered list of (key, value) texts: a motion's properties, or one entry of its event track.
// Reference counted.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PropertyList {
public:
    PropertyList() = default;
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;

    // Index of the first pair with that key, -1 when absent.
    int32_t Find(const std::string& key) const;
    // Its value, or null.
    const std::string* Get(const std::string& key) const;
    // Replaces the value of an existing key, else appends.
    void Set(const std::string& key, const std::string& value);
    // Appends without looking.
    void Add(const std::string& key, const std::string& value);
    void Remove(int32_t index);

    int32_t GetCount() const { return static_cast<int32_t>(pairs_.size()); }
    const std::string& GetKey(int32_t index) const { return pairs_[static_cast<size_t>(index)].first; }
    const std::string& GetValue(int32_t index) const { return pairs_[static_cast<size_t>(index)].second; }

    void AddRef() { ++references_; }
    void Release();

private:
    ~PropertyList() = default;

    int32_t references_ = 0;
    std::vector<std::pair<std::string, std::string>> pairs_;
};
