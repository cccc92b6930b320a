/*
 * Forwards resource operations to one heap-allocated member and picks that member's kind while
 * opening. The member starts as a FlatResFile, so calls can be made before OpenPath; a failed flat
 * open swaps it for a ResolveResFile, which then receives the calls. Handles, counts and error
 * codes come back as the member gave them, apart from IsOpen, which is reduced to 0 or 1.
 */
#include "resfile/files/MultiResFile.h"

#include "resfile/files/FlatResFile.h"
#include "resfile/files/ResolveResFile.h"

// The base constructor links the wrapper into the list of live files before the member links
// itself, so iResFile::FindOpenFile, walking newest first, meets the member before the wrapper.
MultiResFile::MultiResFile() : member_(new FlatResFile) {}

MultiResFile::~MultiResFile() {
    delete member_;
}

OSErr MultiResFile::OpenPath(ConstPStr path) {
    if (member_->OpenPath(path) == 0) {
        return 0;
    }
    // The flat error is dropped here and the caller gets the folder kind's result instead. The old
    // member is gone after this line, so a pointer taken from Member() before the call must be
    // fetched again.
    delete member_;
    member_ = new ResolveResFile;
    return member_->OpenPath(path);
}

int16_t MultiResFile::IsOpen() {
    return member_ != nullptr && member_->IsOpen() != 0 ? 1 : 0;
}

OSErr MultiResFile::Create(ConstPStr path) {
    // Reaches whichever kind is in place: the flat file at first, but after a failed flat open a
    // ResolveResFile, whose Create refuses with kResErrNowhere (-94).
    return member_->Create(path);
}

OSErr MultiResFile::Close() {
    return member_->Close();
}

void MultiResFile::Update() {
    member_->Update();
}

int16_t MultiResFile::IsWritable() {
    return member_->IsWritable();
}

OSErr MultiResFile::GetName(PStr path) {
    return member_->GetName(path);
}

int16_t MultiResFile::CountTypes() {
    return member_->CountTypes();
}

uint32_t MultiResFile::GetIndType(int16_t index) {
    return member_->GetIndType(index);
}

int16_t MultiResFile::CountResources(uint32_t type) {
    return member_->CountResources(type);
}

MacHandle* MultiResFile::GetResource(uint32_t type, int16_t id, SwapProc swap) {
    return member_->GetResource(type, id, swap);
}

MacHandle* MultiResFile::GetNamedResource(uint32_t type, ConstPStr name, SwapProc swap) {
    return member_->GetNamedResource(type, name, swap);
}

MacHandle* MultiResFile::GetIndResource(uint32_t type, int16_t index, SwapProc swap) {
    return member_->GetIndResource(type, index, swap);
}

int16_t MultiResFile::IsResourceLoaded(uint32_t type, int16_t id) {
    return member_->IsResourceLoaded(type, id);
}

int16_t MultiResFile::IsIndResourceLoaded(uint32_t type, int16_t index) {
    return member_->IsIndResourceLoaded(type, index);
}

void MultiResFile::GetResourceName(MacHandle* handle, PStr name) {
    member_->GetResourceName(handle, name);
}

uint32_t MultiResFile::GetResourceType(MacHandle* handle) {
    return member_->GetResourceType(handle);
}

void MultiResFile::GetResourceID(MacHandle* handle, int16_t* id) {
    member_->GetResourceID(handle, id);
}

void MultiResFile::GetResourceAttrs(MacHandle* handle, int16_t* attrs) {
    member_->GetResourceAttrs(handle, attrs);
}

void MultiResFile::UniqueName(uint32_t type, PStr name) {
    member_->UniqueName(type, name);
}

int16_t MultiResFile::UniqueID(uint32_t type) {
    return member_->UniqueID(type);
}

void MultiResFile::ReleaseResource(MacHandle* handle) {
    member_->ReleaseResource(handle);
}

void MultiResFile::LoadResource(MacHandle* handle) {
    member_->LoadResource(handle);
}

int16_t MultiResFile::IsResourceConverted(MacHandle* handle) {
    return member_->IsResourceConverted(handle);
}

void MultiResFile::SetResourceID(MacHandle* handle, int16_t id) {
    member_->SetResourceID(handle, id);
}

void MultiResFile::AddResource(MacHandle* handle, uint32_t type, int16_t id, ConstPStr name, int16_t converted) {
    member_->AddResource(handle, type, id, name, converted);
}

void MultiResFile::WriteResource(MacHandle* handle) {
    member_->WriteResource(handle);
}

void MultiResFile::RemoveResource(MacHandle* handle) {
    member_->RemoveResource(handle);
}

void MultiResFile::SetResInfo(MacHandle* handle, int16_t id, ConstPStr name) {
    member_->SetResInfo(handle, id, name);
}
