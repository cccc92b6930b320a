// Length-prefixed strings: byte 0 holds the length (0-255), the characters follow with no terminator.
// A full buffer is 256 bytes; functions that take a size never write more than that many bytes.
#pragma once

#include <cstdint>
#include <string>

using PStr = uint8_t*;
using ConstPStr = const uint8_t*;

void PStrClear(PStr s);
void PStrCopy(ConstPStr source, PStr destination);
void PToCStr(uint8_t* buffer);
void CToPStr(uint8_t* buffer);
void CopyCStrToPStr(const char* text, PStr destination, int16_t size);
void CopyCStrToPStr255(const char* text, PStr destination);
void CopyCStrToPStrRaw(const char* text, PStr destination);
void PStrAppend(ConstPStr source, PStr destination, int16_t size);
void PStrAppendCStr(const char* text, PStr destination, int16_t size);
void PStrAppendInt(int32_t value, PStr destination, int16_t size);
void IntToPStr(int32_t value, PStr destination);
[[nodiscard]] int16_t PStrToInt(ConstPStr s, int32_t* value);
[[nodiscard]] int16_t HexPStrToInt(ConstPStr s, int32_t* value);
void UIntToHexPStr(uint32_t value, PStr destination);
void UIntToHexPStrX(uint32_t value, PStr destination);
void TypeCodeToPStr(uint32_t type, PStr destination);
uint32_t PStrToTypeCode(ConstPStr s);
// 1, -1 or 0; bytes compare unsigned and a longer string with an equal start is greater.
int16_t PStrCompare(ConstPStr a, ConstPStr b);
int16_t PStrCompareNoCase(ConstPStr a, ConstPStr b);
// Equal for two strings exactly when PStrCompareNoCase finds them equal: a key for maps.
std::string PStrKeyNoCase(ConstPStr s);
// Halves round towards zero.
int32_t RoundToNearest(float value);
void ShowAlertCStr(const char* message);
