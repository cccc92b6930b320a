// Error codes of the resource files; 0 is success.
#pragma once

#include <cstdint>

constexpr int32_t kResErrCannotCreate = -42;
constexpr int32_t kResErrExists = -43;
constexpr int32_t kResErrReadOnly = -45;
constexpr int32_t kResErrShortWrite = -46;
// The folder kind gives this when a path yields no folders or an invalid list.
constexpr int32_t kResErrAlreadyOpen = -47;
constexpr int32_t kResErrShortRead = -48;
constexpr int32_t kResErrNotOpen = -49;
constexpr int32_t kResErrIO = -50;
constexpr int32_t kResErrTypeRefused = -92;
constexpr int32_t kResErrBadFormat = -93;
// ResolveResFile::Create answers this for every path.
constexpr int32_t kResErrNowhere = -94;
constexpr int32_t kResErrUnsupported = -95;
constexpr int32_t kResErrNameNotRecorded = -96;
constexpr int32_t kResErrEmptyName = -97;
constexpr int32_t kResErrNotFound = -98;
// Set by the folder kind when a handle is not in its cache.
constexpr int32_t kResErrUnknownHandle = -99;
constexpr int32_t kResErrNoIndex = -100;
constexpr int32_t kResErrNoMemory = -200;
