// The object files that definitions are loaded from, opened once per path and shared: every definition
// of a file, and the semi-global files several families name, hold a counted reference.
#pragma once

#include <cstdint>

class iResFile;

class ObjectFileCache {
public:
    // The file at that base path (an object file chain, its kind chosen by extension). A new entry is
    // made even when the file does not open: the caller tests IsOpen and releases it.
    static iResFile* Open(const char* path);
    // The open file of that path (compared ignoring case) without taking a reference; null when none.
    static iResFile* FindOpen(const char* path);
    // Drops one reference; the file is closed and deleted at 0.
    static void Release(iResFile* file);
    // At program exit: forgets the entries without closing their files.
    static void Clear();
    static int32_t Count();
    static int32_t ReferenceCount(iResFile* file);
};
