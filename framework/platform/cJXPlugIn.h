// One plug-in: an ini file that names services, game-command factories and component libraries. The
// application's own ini file is a plug-in that is always enabled; a plug-in made without a file stands
// for entries registered by code.
#pragma once

#include <cstdint>

#include "framework/core/cQLString.h"
#include "framework/core/cQLUnknown.h"
#include "framework/platform/cQLIniFile.h"

class cIJXPlugIn : public cIJXUnknown {
public:
    using KeyCallback = bool (*)(const char* key, const char* value, void* userData);

    virtual bool GetName(cIJXString& out) = 0;
    virtual const char* GetNameCString() = 0;
    virtual bool GetCompanyName(cIJXString& out) = 0;
    virtual const char* GetCompanyNameCString() = 0;
    // The n-th number of the dotted version text, counted from 0; 0 for n = 0.
    virtual int32_t GetVersion(uint32_t n) = 0;
    virtual bool IsEnabled() = 0;
    virtual bool SetEnabled(bool enabled) = 0;
    // Every key of the section with its value, in file order; false when the section has no keys.
    virtual bool EnumSection(const char* section, KeyCallback callback, void* userData) = 0;
    // Empty when missing; true when the key was found.
    virtual bool ReadValue(const char* section, const char* key, cIJXString& out) = 0;

protected:
    ~cIJXPlugIn() = default;
};

// Sections and keys of a plug-in file.
constexpr char kPlugInAdminSection[] = "Admin";
constexpr char kPlugInNameKey[] = "Name";
constexpr char kPlugInCompanyNameKey[] = "CompanyName";
constexpr char kPlugInVersionKey[] = "Version";
constexpr char kPlugInEnabledKey[] = "Enabled";

class cJXPlugIn : public cIJXPlugIn, public cQLUnknown {
public:
    // Without a file: no name, always enabled.
    cJXPlugIn();
    cJXPlugIn(const cQLString& path, bool alwaysEnabled);
    cJXPlugIn(const cJXPlugIn&) = delete;
    cJXPlugIn& operator=(const cJXPlugIn&) = delete;

    // kIID_cIJXPlugIn gives the plug-in, 1 its cQLUnknown part.
    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cQLUnknown::AddRef(); }
    uint32_t Release() override { return cQLUnknown::Release(); }
    bool GetName(cIJXString& out) override;
    const char* GetNameCString() override { return mName.GetCString(); }
    bool GetCompanyName(cIJXString& out) override;
    const char* GetCompanyNameCString() override { return mCompanyName.GetCString(); }
    int32_t GetVersion(uint32_t n) override;
    // "on" in any case or "1"; anything else, or no key, is disabled.
    bool IsEnabled() override;
    // Writes "1" or "0".
    bool SetEnabled(bool enabled) override;
    bool EnumSection(const char* section, KeyCallback callback, void* userData) override;
    bool ReadValue(const char* section, const char* key, cIJXString& out) override;

private:
    cQLString mName;
    cQLString mCompanyName;
    bool mAlwaysEnabled;
    cQLIniFile mIniFile;
};

// A class id written as an ini key: base 16 after a leading "0x" (lower-case x only), else base 10;
// blanks and a sign may lead, reading stops at the first character that is not a digit, no digit
// gives 0 and a value beyond 32 bits gives 0xFFFFFFFF.
uint32_t ReadClassIdKey(const char* key);
