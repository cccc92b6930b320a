/*
 * Fetches interface bitmaps by id, opening a stream through a resource manager or reading straight
 * from a resource file, and hands the decoded picture back through an out pointer. Opening and
 * decoding fail separately on the manager route: its boolean says only that the stream opened, so
 * callers must test *out too. That same boolean later picks the wording of the message for a
 * failed load.
 */
#include "framework/gfx/JXBMPResource.h"

#include "framework/gfx/cJXBMP.h"
#include "framework/platform/cJXResMgr.h"
#include "framework/platform/cJXResStream.h"
#include "host/Files.h"
#include "host/ShownName.h"

bool LoadBMPResource(int32_t id, cJXBMP** out, int32_t colorCode) {
    *out = nullptr;
    return LoadBMPResourceFrom(GetAppResMgr(), id, out, colorCode);
}

bool LoadBMPResourceFrom(cJXResMgr* manager, int32_t id, cJXBMP** out, int32_t colorCode) {
    *out = nullptr;
    cJXResStream* stream = nullptr;
    if (manager == nullptr || !manager->OpenResource(id, kResTypeBitmap, &stream))
        return false;
    *out = CreateBMPFromStream(stream, false, colorCode);
    // Once opened, the stream belongs to this function and is deleted whether or not a bitmap came
    // out of it.
    delete stream;
    return true;
}

bool LoadBMPFromResFile(iResFile* file, int32_t id, cJXBMP** out, int32_t colorCode) {
    *out = CreateBMPFromResFile(file, id, false, colorCode);
    return *out != nullptr;
}

std::string BMPResourceProblem(const char* kind, int32_t id, bool listed) {
    cJXResMgr* manager = GetAppResMgr();
    // An id that resolves to 0 stands for itself; otherwise the entry looked up is the referenced
    // one.
    const int32_t target =
        manager != nullptr && manager->ResolveReference(id) != 0 ? manager->ResolveReference(id) : id;
    const cJXResEntry* entry = manager != nullptr ? manager->FindEntry(target) : nullptr;
    const std::string named = std::string(kind) + " " + std::to_string(id);
    if (entry == nullptr)
        return named + " is not in the resource tables.";
    const std::string located = named + " (\"" + host::ShownName(entry->location.GetCString()) + "\")";
    if (!listed) {
        // A folder or a device where the picture should be is said as what it is, as the other readers say it.
        if (const std::string kind = host::NotAFileReason(entry->location.GetCString()); !kind.empty())
            return located + " cannot be opened: it " + kind + ", not a file.";
        return located + " cannot be opened: missing or unreadable.";
    }
    return located + " is not an uncompressed 8- or 24-bit BMP.";
}
