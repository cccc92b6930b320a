/*
 * Builds a flat list of callable trees, tree tables and primitives, and answers questions about
 * one scope of it at a time. Build fills entries, Sort orders them in place across all scopes, and
 * the lookups then walk the list, counting only entries of currentScope. Changing currentScope
 * therefore needs no new Build or Sort. Pointers from GetNthInScope point into entries and do not
 * survive the next Build or Sort.
 */
#include "editor/dialogs/TreeCatalog.h"

#include <algorithm>

#include "resfile/base/PString.h"
#include "resfile/base/TypeCode.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/ResTypeTable.h"
#include "resfile/swap/TreeTableSwap.h"
#include "sim/tree/Behavior.h"
#include "sim/tree/BehaviorTree.h"
#include "sim/tree/Language.h"
#include "sim/tree/TreeScope.h"

namespace {

// Where one scope's resources come from: the file, the resource type to count there, and the
// byte-swap routine handed over with each load.
struct ScopeSource {
    iResFile* file = nullptr;
    uint32_t type = 0;
    SwapProc swap = nullptr;
};

// Tree tables come from the behaviour's private file. For the other scopes the scope's base id
// stands in for a tree, and the file that holds such a tree is the source.
ScopeSource SourceOf(Behavior* behavior, int16_t scope) {
    ScopeSource source;
    if (scope == TreeCatalog::kScopeTreeTables) {
        source.file = behavior->GetPrivateFile();
        source.type = TypeCode("TTAB");
        source.swap = &SwapTreeTable;
    } else {
        source.file = behavior->GetFileOfTree(ScopeBaseId(scope));
        // The language's own tree resource type wins when there is one; otherwise the general one
        // for behaviours supplies the swap routine.
        const ResTypeInfo* info =
            behavior->GetLanguage() != nullptr && behavior->GetLanguage()->GetTreeResType() != nullptr
                ? behavior->GetLanguage()->GetTreeResType()
                : BehaviorResTypeInfo();
        source.type = TypeCode("BHAV");
        source.swap = info != nullptr ? info->swap : nullptr;
    }
    // A closed file counts as no file, so Build skips the scope instead of counting resources in
    // it.
    if (source.file != nullptr && source.file->IsOpen() == 0)
        source.file = nullptr;
    return source;
}

std::string FromP(const uint8_t* text) {
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

}  // namespace

void TreeCatalog::Build() {
    entries.clear();
    if (behavior == nullptr)
        return;
    for (int16_t scope = 1; scope <= kScopeTreeTables; ++scope) {
        const ScopeSource source = SourceOf(behavior, scope);
        if (source.file == nullptr)
            continue;
        // Resource indexes run from 1 to the count, so the loop ends at 1, and a count of 0 adds
        // nothing.
        for (int16_t n = source.file->CountResources(source.type); n >= 1; --n) {
            Entry entry;
            entry.scope = scope;
            MacHandle* handle = source.file->GetIndResource(source.type, n, source.swap);
            if (handle != nullptr) {
                source.file->GetResourceID(handle, &entry.id);
                uint8_t name[256] = {};
                source.file->GetResourceName(handle, name);
                entry.name = FromP(name);
            } else {
                // An entry that did not load has id 0, never an unset one.
                entry.id = 0;
                entry.name = "Error";
            }
            entries.push_back(std::move(entry));
        }
    }
    // Primitive ids start at 0 while the loop counts from 1: with three primitives the ids added
    // are 2, 1 and 0.
    for (int16_t i = behavior->GetPrimitiveCount(); i >= 1; --i) {
        Entry entry;
        entry.id = static_cast<int16_t>(i - 1);
        entry.scope = 0;
        uint8_t name[256] = {};
        behavior->GetTreeName(entry.id, name);
        entry.name = FromP(name);
        entries.push_back(std::move(entry));
    }
}

void TreeCatalog::Sort() {
    if (alphabetical != 0) {
        // std::sort is not stable, so entries with equal names may come out in any order among
        // themselves.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            uint8_t pa[256];
            uint8_t pb[256];
            CopyCStrToPStr255(a.name.c_str(), pa);
            CopyCStrToPStr255(b.name.c_str(), pb);
            return PStrCompareNoCase(pa, pb) < 0;
        });
    } else {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    }
}

int16_t TreeCatalog::CountInScope() const {
    if (currentScope == kNoScope)
        return 0;
    return static_cast<int16_t>(
        std::count_if(entries.begin(), entries.end(), [this](const Entry& e) { return e.scope == currentScope; }));
}

const TreeCatalog::Entry* TreeCatalog::GetNthInScope(int16_t n) const {
    if (currentScope == kNoScope || n < 1)
        return nullptr;
    for (const Entry& entry : entries) {
        // The scope is tested first, so n drops only on entries of the current scope. For n = 2
        // the first match lowers it to 1 and the second to 0, which is the one returned.
        if (entry.scope == currentScope && --n == 0)
            return &entry;
    }
    return nullptr;
}

std::string TreeCatalog::GetText(int16_t index) const {
    const Entry* entry = GetNthInScope(static_cast<int16_t>(index + 1));
    if (entry == nullptr)
        return std::string();
    const std::string text = showNumbers != 0 ? std::to_string(entry->id) + "/" + entry->name : entry->name;
    // The number counts towards the limit: "4096/" before a 255-character name makes 260, and the
    // last five characters are dropped.
    return text.substr(0, 255);
}

int16_t TreeCatalog::GetId(int16_t index) const {
    const Entry* entry = GetNthInScope(static_cast<int16_t>(index + 1));
    // Primitive 0 and entries that did not load have id 0 too, so a caller that must know whether
    // an entry exists asks GetNthInScope.
    return entry != nullptr ? entry->id : 0;
}
