/*
 * Forwards each kind of request to the member files in slot order and turns their answers into
 * one. Lookups by id or name take the first member that has the resource, while lookups by index
 * treat the members' resources as one long run. The chain does not record which member owns a
 * handle, so handle operations are offered to one member after another until one succeeds. Type
 * lists matter only when a resource is added. Parsed string sets are cached by list id, and every
 * change made through the chain must drop them.
 */
#include "resfile/files/ChainResFile.h"

#include "resfile/base/TypeCode.h"

#include <algorithm>

// With an empty list the mode decides alone: an exclusion list accepts every type, an inclusion
// list accepts none.
bool ChainResFileEntry::Accepts(uint32_t type) const {
    const bool listed = std::find(types.begin(), types.end(), type) != types.end();
    return mode == kIncludeList ? listed : !listed;
}

ChainResFile::ChainResFile() = default;

ChainResFile::~ChainResFile() = default;

// The first free slot is reset to an empty exclusion list, so a new member accepts every type
// until it is restricted. The cached sets go because a list id kept as empty may now be found in
// this member.
void ChainResFile::AddMember(iResFile* file) {
    for (ChainResFileEntry& e : entries_) {
        if (e.member == nullptr) {
            e.member = file;
            e.types.clear();
            e.mode = ChainResFileEntry::kExcludeList;
            ForgetStringSets();
            return;
        }
    }
}

void ChainResFile::RemoveMember(iResFile* file) {
    for (int32_t i = 0; i < kMaxMembers; ++i) {
        // Free slots hold null, so without the second test a null argument would match one of
        // them.
        if (entries_[static_cast<size_t>(i)].member != file || file == nullptr) {
            continue;
        }
        // Later entries move down one slot, type lists included, because CountMembers stops at the
        // first gap. Removing slot 1 of three members puts the one from slot 2 into slot 1.
        for (int32_t j = i; j + 1 < kMaxMembers; ++j) {
            entries_[static_cast<size_t>(j)] = std::move(entries_[static_cast<size_t>(j + 1)]);
        }
        // Moving an entry leaves its plain pointer behind, so in a full chain the last member
        // would otherwise stand in two slots.
        entries_[kMaxMembers - 1] = ChainResFileEntry();
        ForgetStringSets();
        return;
    }
}

int32_t ChainResFile::CountMembers() const {
    int32_t count = 0;
    while (count < kMaxMembers && entries_[static_cast<size_t>(count)].member != nullptr) {
        ++count;
    }
    return count;
}

iResFile* ChainResFile::GetMember(int32_t index) const {
    return index >= 0 && index < kMaxMembers ? entries_[static_cast<size_t>(index)].member : nullptr;
}

// A null member finds nothing, although free slots hold null too.
ChainResFileEntry* ChainResFile::FindEntry(iResFile* member) {
    for (ChainResFileEntry& e : entries_) {
        if (e.member != nullptr && e.member == member) {
            return &e;
        }
    }
    return nullptr;
}

// The first type added to an empty list settles which kind of list it is; after that only the same
// kind can grow.
void ChainResFile::ExcludeType(iResFile* member, uint32_t type) {
    ChainResFileEntry* e = FindEntry(member);
    if (e != nullptr && (e->types.empty() || e->mode == ChainResFileEntry::kExcludeList)) {
        e->mode = ChainResFileEntry::kExcludeList;
        e->types.push_back(type);
    }
}

// On a new member the first call narrows it from accepting everything to accepting this one type.
void ChainResFile::IncludeType(iResFile* member, uint32_t type) {
    ChainResFileEntry* e = FindEntry(member);
    if (e != nullptr && (e->types.empty() || e->mode == ChainResFileEntry::kIncludeList)) {
        e->mode = ChainResFileEntry::kIncludeList;
        e->types.push_back(type);
    }
}

// Makes the same two tests by which AddResource picks its taker, so callers can ask before they
// try.
bool ChainResFile::CanAddType(uint32_t type) {
    for (int32_t i = 0; i < CountMembers(); ++i) {
        const ChainResFileEntry& e = entries_[static_cast<size_t>(i)];
        if (e.Accepts(type) && e.member->IsWritable() != 0) {
            return true;
        }
    }
    return false;
}

// Callers set an error first, because it is what remains when no member gets asked, as in an empty
// chain or one with no writable member. The callable may store a result through its captures;
// after a run of failures the caller holds what the last member asked left there.
template <typename Ask>
void ChainResFile::AskUntilNoError(bool writableOnly, Ask ask) {
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        if (writableOnly && m->IsWritable() == 0) {
            continue;
        }
        ask(m);
        SetError(m->GetError());
        if (GetError() == 0) {
            return;
        }
    }
}

// A failure does not stop the loop, so the remaining members are still closed. When several fail,
// the last error is returned. The members keep their slots.
OSErr ChainResFile::Close() {
    SetError(0);
    ForgetStringSets();
    OSErr result = 0;
    for (int32_t i = 0; i < CountMembers(); ++i) {
        if (OSErr error = entries_[static_cast<size_t>(i)].member->Close(); error != 0) {
            result = error;
        }
    }
    return result;
}

void ChainResFile::Update() {
    SetError(0);
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        if (m->IsWritable() == 0) {
            continue;
        }
        m->Update();
        // The first error is kept, and later members are still updated.
        if (GetError() == 0 && m->GetError() != 0) {
            SetError(m->GetError());
        }
    }
}

int16_t ChainResFile::IsWritable() {
    SetError(0);
    for (int32_t i = 0; i < CountMembers(); ++i) {
        if (entries_[static_cast<size_t>(i)].member->IsWritable() != 0) {
            return 1;
        }
    }
    return 0;
}

int16_t ChainResFile::IsOpen() {
    SetError(0);
    for (int32_t i = 0; i < CountMembers(); ++i) {
        if (entries_[static_cast<size_t>(i)].member->IsOpen() != 0) {
            return 1;
        }
    }
    return 0;
}

// Types stand in the order in which they are first met: members holding A, B and B, C give A, B,
// C. CountTypes and GetIndType both build this list anew, so an index stays valid only while the
// members' types do not change.
std::vector<uint32_t> ChainResFile::TypeUnion() {
    std::vector<uint32_t> types;
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        const int16_t count = m->CountTypes();
        for (int16_t t = 1; t <= count; ++t) {
            const uint32_t type = m->GetIndType(t);
            if (std::find(types.begin(), types.end(), type) == types.end()) {
                types.push_back(type);
            }
        }
    }
    return types;
}

int16_t ChainResFile::CountTypes() {
    SetError(0);
    const auto count = static_cast<int16_t>(TypeUnion().size());
    SetError(0);
    return count;
}

uint32_t ChainResFile::GetIndType(int16_t index) {
    SetError(0);
    const std::vector<uint32_t> types = TypeUnion();
    SetError(0);
    return index >= 1 && index <= static_cast<int32_t>(types.size()) ? types[static_cast<size_t>(index - 1)] : 0;
}

// An id present in two members counts twice, which matches the run that GetIndResource walks. One
// member's error makes the whole count 0, since a partial sum would look like a real one.
int16_t ChainResFile::CountResources(uint32_t type) {
    SetError(0);
    int32_t total = 0;
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        total += m->CountResources(type);
        if (m->GetError() != 0) {
            SetError(m->GetError());
            return 0;
        }
    }
    // The sum is kept in 32 bits and capped at 32767, so it cannot turn negative in the 16-bit
    // result.
    return static_cast<int16_t>(std::min<int32_t>(total, INT16_MAX));
}

// An earlier member hides a later one that has the same type and id. The not-found error set first
// survives only in an empty chain; otherwise a miss ends with the error of the last member asked.
MacHandle* ChainResFile::GetResource(uint32_t type, int16_t id, SwapProc swap) {
    SetError(kResErrNotFound);
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        if (MacHandle* h = m->GetResource(type, id, swap); h != nullptr) {
            SetError(0);
            return h;
        }
        SetError(m->GetError());
    }
    return nullptr;
}

MacHandle* ChainResFile::GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) {
    SetError(kResErrNotFound);
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        if (MacHandle* h = m->GetNamedResource(type, name, swap); h != nullptr) {
            SetError(0);
            return h;
        }
        SetError(m->GetError());
    }
    return nullptr;
}

MacHandle* ChainResFile::GetIndResource(uint32_t type, int16_t index, SwapProc swap) {
    SetError(kResErrNotFound);
    int32_t remaining = index;
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        const int16_t count = m->CountResources(type);
        // Without this member's count the index cannot be placed in the members after it, so the
        // search ends here.
        if (m->GetError() != 0) {
            SetError(m->GetError());
            return nullptr;
        }
        if (remaining >= 1 && remaining <= count) {
            MacHandle* h = m->GetIndResource(type, static_cast<int16_t>(remaining), swap);
            SetError(m->GetError());
            return h;
        }
        // What is left is the index within the next member. With counts 3 and 5, index 4 becomes
        // 1, the first resource of the second member. An index below 1 only gets smaller and never
        // matches.
        remaining -= count;
    }
    return nullptr;
}

// The member that the getting operations would take the resource from answers.
int16_t ChainResFile::IsResourceLoaded(uint32_t type, int16_t id) {
    for (int32_t i = 0; i < CountMembers(); ++i) {
        const int16_t state = entries_[static_cast<size_t>(i)].member->IsResourceLoaded(type, id);
        // A negative state passes the question to the next member, while 0 or more settles it.
        if (state >= 0) {
            return state;
        }
    }
    return -1;
}

// Places the index as GetIndResource does; one outside the run gives -1.
int16_t ChainResFile::IsIndResourceLoaded(uint32_t type, int16_t index) {
    int32_t remaining = index;
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        const int16_t count = m->CountResources(type);
        if (remaining >= 1 && remaining <= count) {
            return m->IsIndResourceLoaded(type, static_cast<int16_t>(remaining));
        }
        remaining -= count;
    }
    return -1;
}

void ChainResFile::GetResourceName(MacHandle* handle, PStr name) {
    SetError(kResErrUnknownHandle);
    AskUntilNoError(false, [&](iResFile* m) { m->GetResourceName(handle, name); });
}

// When every member reports an error, the value returned is the last member's answer, so the error
// must be checked before the type is used.
uint32_t ChainResFile::GetResourceType(MacHandle* handle) {
    SetError(kResErrUnknownHandle);
    uint32_t type = 0;
    AskUntilNoError(false, [&](iResFile* m) { type = m->GetResourceType(handle); });
    return type;
}

void ChainResFile::GetResourceID(MacHandle* handle, int16_t* id) {
    SetError(kResErrUnknownHandle);
    AskUntilNoError(false, [&](iResFile* m) { m->GetResourceID(handle, id); });
}

void ChainResFile::GetResourceAttrs(MacHandle* handle, int16_t* attrs) {
    SetError(kResErrUnknownHandle);
    AskUntilNoError(false, [&](iResFile* m) { m->GetResourceAttrs(handle, attrs); });
}

void ChainResFile::ReleaseResource(MacHandle* handle) {
    SetError(kResErrUnknownHandle);
    AskUntilNoError(false, [&](iResFile* m) { m->ReleaseResource(handle); });
}

void ChainResFile::SetResourceID(MacHandle* handle, int16_t id) {
    SetError(kResErrUnknownHandle);
    // The cache is keyed by list id, so a renumbered string list would otherwise still be answered
    // under its old id.
    ForgetStringSets();
    AskUntilNoError(false, [&](iResFile* m) { m->SetResourceID(handle, id); });
}

// Members that are not writable are passed over. If no member is writable, the unknown-handle
// error set here stays.
void ChainResFile::WriteResource(MacHandle* handle) {
    SetError(kResErrUnknownHandle);
    ForgetStringSets();
    AskUntilNoError(true, [&](iResFile* m) { m->WriteResource(handle); });
}

void ChainResFile::RemoveResource(MacHandle* handle) {
    SetError(kResErrUnknownHandle);
    ForgetStringSets();
    AskUntilNoError(true, [&](iResFile* m) { m->RemoveResource(handle); });
}

void ChainResFile::SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) {
    SetError(kResErrUnknownHandle);
    ForgetStringSets();
    AskUntilNoError(true, [&](iResFile* m) { m->SetResInfo(handle, id, name); });
}

// Unlike the other handle queries, this one does not take over the members' errors: if none of
// them knows the handle, the error remains unknown-handle and the answer is 0.
int16_t ChainResFile::IsResourceConverted(MacHandle* handle) {
    SetError(kResErrUnknownHandle);
    for (int32_t i = 0; i < CountMembers(); ++i) {
        iResFile* m = entries_[static_cast<size_t>(i)].member;
        const int16_t converted = m->IsResourceConverted(handle);
        if (m->GetError() == 0) {
            SetError(0);
            return converted;
        }
    }
    return 0;
}

void ChainResFile::UniqueName(uint32_t type, PStr name) {
    SetError(0);
    // An empty name gets a starting text, then the same buffer passes through each member in turn.
    if (name[0] == 0) {
        PStrAppendCStr("anonymous 0", name, 256);
    }
    for (int32_t i = 0; i < CountMembers(); ++i) {
        entries_[static_cast<size_t>(i)].member->UniqueName(type, name);
    }
}

int16_t ChainResFile::UniqueID(uint32_t type) {
    SetError(0);
    return CountMembers() > 0 ? entries_[0].member->UniqueID(type) : 0;
}

// The members are not asked; the call does nothing but set the error.
void ChainResFile::LoadResource(MacHandle* handle) {
    SetError(kResErrUnsupported);
}

void ChainResFile::AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) {
    SetError(0);
    ForgetStringSets();
    // The taker is chosen before anything is removed, so that a refusal leaves the old resource alone.
    iResFile* taker = nullptr;
    // Tells the two failures apart. If one member refuses the type and the other accepts it but is
    // not writable, the error is the type refusal, not the lack of a place.
    bool refused = false;
    for (int32_t i = 0; i < CountMembers() && taker == nullptr; ++i) {
        const ChainResFileEntry& e = entries_[static_cast<size_t>(i)];
        if (!e.Accepts(type)) {
            refused = true;
        } else if (e.member->IsWritable() != 0) {
            taker = e.member;
        }
    }
    if (taker == nullptr) {
        SetError(refused ? kResErrTypeRefused : kResErrNowhere);
        return;
    }

    // The search covers the whole chain, so the resource being replaced may lie in another member
    // than the taker.
    if (MacHandle* existing = GetResource(type, id, nullptr); existing != nullptr) {
        if (existing == handle) {
            // The caller's handle becomes the new resource; the old one is removed as a fresh copy.
            ReleaseResource(existing);
            if (GetError() != 0) {
                return;
            }
            existing = GetResource(type, id, nullptr);
            if (existing == nullptr) {
                return;
            }
        }
        RemoveResource(existing);
        // A failed removal ends the call with that error, so the new resource is not written
        // beside the old one.
        if (GetError() != 0) {
            return;
        }
    }
    SetError(0);

    taker->AddResource(handle, type, id, name, converted);
    // The chain reports the taker's error as its own, so callers need not know which member took
    // the resource.
    SetError(taker->GetError());
}

// The first request for a list id parses the whole set, and later ones are answered from the map.
// This method sets no error itself, so after a cached answer the chain's error is still that of an
// earlier operation.
void ChainResFile::GetIndString(PStr out, int16_t listId, int16_t index) {
    auto found = stringSets_.find(listId);
    if (found == stringSets_.end()) {
        StringSet set;
        // A set that cannot be read is kept empty: it answers "", as a missing one does.
        (void)set.LoadType(this, listId, TypeCode("STR#"));
        // The iterator was at the end of the map, so it is replaced by the one for the new entry
        // before it is used below.
        found = stringSets_.emplace(listId, std::move(set)).first;
    }
    found->second.GetPString(index, out);
}
