// Up to eight resource files answering as one: every operation asks the members in order. Each member
// has a list of types that it accepts (an inclusion list) or refuses (an exclusion list), which steers
// where new resources are written.
#pragma once

#include "resfile/base/StringSet.h"
#include "resfile/files/iResFile.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

struct ChainResFileEntry {
    static constexpr int16_t kIncludeList = 0;
    static constexpr int16_t kExcludeList = 1;

    iResFile* member = nullptr;
    std::vector<uint32_t> types;
    int16_t mode = kExcludeList;

    bool Accepts(uint32_t type) const;
};

class ChainResFile : public iResFile {
public:
    static constexpr int32_t kMaxMembers = 8;

    ChainResFile();
    ~ChainResFile() override;

    // Members fill the leading slots without gaps; a ninth member is not taken.
    void AddMember(iResFile* file);
    void RemoveMember(iResFile* file);
    int32_t CountMembers() const;
    iResFile* GetMember(int32_t index) const;
    // Ignored when the member's list is already the other kind of list.
    void ExcludeType(iResFile* member, uint32_t type);
    void IncludeType(iResFile* member, uint32_t type);
    // Some writable member accepts the type.
    bool CanAddType(uint32_t type);

    [[nodiscard]] OSErr Close() override;
    void Update() override;
    int16_t IsWritable() override;
    int16_t IsOpen() override;
    int16_t CountTypes() override;
    uint32_t GetIndType(int16_t index) override;
    int16_t CountResources(uint32_t type) override;
    MacHandle* GetResource(uint32_t type, int16_t id, SwapProc swap) override;
    MacHandle* GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) override;
    MacHandle* GetIndResource(uint32_t type, int16_t index, SwapProc swap) override;
    void GetResourceName(MacHandle* handle, PStr name) override;
    uint32_t GetResourceType(MacHandle* handle) override;
    void GetResourceID(MacHandle* handle, int16_t* id) override;
    void GetResourceAttrs(MacHandle* handle, int16_t* attrs) override;
    void UniqueName(uint32_t type, PStr name) override;
    int16_t UniqueID(uint32_t type) override;
    void ReleaseResource(MacHandle* handle) override;
    void LoadResource(MacHandle* handle) override;
    int16_t IsResourceConverted(MacHandle* handle) override;
    void SetResourceID(MacHandle* handle, int16_t id) override;
    // Goes to the first writable member that accepts the type; -92 when some member refused the type
    // and none took it, -94 when no member could take it. A resource of the same type and id already
    // in the chain is replaced only once a member that will take the new one is known.
    void AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) override;
    void WriteResource(MacHandle* handle) override;
    void RemoveResource(MacHandle* handle) override;
    void SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) override;
    int16_t IsResourceLoaded(uint32_t type, int16_t id) override;
    int16_t IsIndResourceLoaded(uint32_t type, int16_t index) override;
    // Parsed sets are kept, so that callers asking per node do not reread the resource; any change
    // made through the chain drops them.
    void GetIndString(PStr out, int16_t listId, int16_t index) override;
    // Whoever changes a member directly, not through the chain, calls this.
    void ForgetStringSets() { stringSets_.clear(); }

private:
    ChainResFileEntry* FindEntry(iResFile* member);
    std::vector<uint32_t> TypeUnion();
    // Asks members in turn (only writable ones when asked) until one reports no error; the chain keeps
    // the error of the last member asked.
    template <typename Ask>
    void AskUntilNoError(bool writableOnly, Ask ask);

    std::array<ChainResFileEntry, kMaxMembers> entries_;
    std::map<int16_t, StringSet> stringSets_;
};
