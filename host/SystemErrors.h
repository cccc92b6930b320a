// The system's texts for its error numbers (those GetLastError reports), as FormatMessageA gives them
// from the system's message table into a buffer it allocates; LocalFree releases that buffer.
#pragma once

#include "host/Handles.h"

struct HLOCAL__;
using HLOCAL = HLOCAL__*;

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

// Only FORMAT_MESSAGE_FROM_SYSTEM is served. With FORMAT_MESSAGE_ALLOCATE_BUFFER `buffer` is taken for a
// char** that receives a new buffer (LocalFree it), else the text is copied into `buffer` of `size`
// bytes. The length of the text (ending in "\r\n"), or 0 with ERROR_MR_MID_NOT_FOUND for a number the
// system has no text for (ERROR_INSUFFICIENT_BUFFER when it does not fit, ERROR_INVALID_PARAMETER for a
// source other than the system's).
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, char* buffer, DWORD size,
                     void* arguments);
// Null on success.
HLOCAL LocalFree(HLOCAL memory);

constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
