// The debug stream: collects text lines from anywhere in the program and dumps them to a file when
// the framework ends the process through its fatal exit. Its console window comes later.
#pragma once

#include <string>
#include <vector>

#include "framework/core/cJXSystemService.h"

class cIJXDebugStream : public cIJXUnknown {
public:
    virtual void WriteLine(const char* text) = 0;
    virtual bool DumpToFile(const char* path) = 0;

protected:
    ~cIJXDebugStream() = default;
};

constexpr int32_t kDebugStreamServiceId = 4000000;

class cJXDebugStreamW95 : public cJXSystemService, public cIJXDebugStream {
public:
    cJXDebugStreamW95() : cJXSystemService(kDebugStreamServiceId) {}

    bool QueryInterface(uint32_t id, void** out) override;
    uint32_t AddRef() override { return cJXSystemService::AddRef(); }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    void WriteLine(const char* text) override;
    // Writes every line, oldest first, each followed by "\n". False when the file cannot be opened.
    bool DumpToFile(const char* path) override;
    void Hide() { mVisible = false; }
    void Show() { mVisible = true; }
    bool IsVisible() const { return mVisible; }
    const std::vector<std::string>& Lines() const { return mLines; }

private:
    std::vector<std::string> mLines;
    bool mVisible = true;
};
