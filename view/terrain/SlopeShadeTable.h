// The shade of a terrain slope for the 8-bit swatches: 'LGHT' 128 of the object file, an n x n table
// of swatch shades indexed by two height differences from a smallest difference m.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "resfile/base/TypeCode.h"

class iResFile;

class SlopeShadeTable {
public:
    static constexpr uint32_t kResType = TypeCode("LGHT");
    static constexpr int16_t kResId = 128;
    static constexpr size_t kHeaderBytes = 4;

    // False, with Problem() naming the file and the reason, when the table is missing or malformed;
    // the table is then empty and every lookup gives 0.
    bool Load(iResFile* file);
    // The resource's bytes: 2 not read, the smallest index (signed), the count n >= 2, n * n shades.
    bool LoadBytes(const uint8_t* data, size_t size, const std::string& fileName);
    bool IsLoaded() const { return count_ != 0; }
    const std::string& Problem() const { return problem_; }
    void Release();

    // Indexes below the smallest are held to it, those at or past its end to the last but one.
    uint8_t Lookup(int32_t i, int32_t j) const;

private:
    int32_t smallest_ = 0;
    int32_t count_ = 0;
    std::vector<uint8_t> shades_;
    std::string problem_;
};
