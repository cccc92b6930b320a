// A framework for the plug-in and component-host tests: a plug-in folder in a temporary folder, the
// application's ini file beside it, a debug stream that keeps its lines, and a plug-in manager.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/cJXApp.h"
#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"
#include "framework/platform/cJXFileSystem.h"
#include "framework/platform/cJXPlugInManager.h"
#include "host/testing/TempFolder.h"

// Answers the same root for every folder. The reference counts are fixed at 1 because the object
// is a plain member of the framework below and must not be deleted through Release.
class TestFileSystem : public cIJXFileSystem {
public:
    // The ini path is built from mRoot and not from root, which has already been moved from at
    // that point.
    explicit TestFileSystem(std::string root) : mRoot(std::move(root)), mIniPath(mRoot + "/Tovis.ini") {}
    bool QueryInterface(uint32_t, void**) override { return false; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    const char* GetAppName() override { return "Tovis"; }
    const char* GetAppExtension() override { return ".exe"; }
    const char* GetAppFolder() override { return mRoot.c_str(); }
    const char* GetDataFolder() override { return mRoot.c_str(); }
    const char* GetPlugInFolder() override { return mRoot.c_str(); }
    const char* GetAppIniPath() override { return mIniPath.c_str(); }

private:
    // Must stay declared before mIniPath, since members are initialised in that order. Neither
    // string changes later, so the pointers handed out by the getters hold as long as the object.
    std::string mRoot;
    std::string mIniPath;
};

// An application whose start and shutdown succeed without doing anything; it only notes that
// OnComponentsReady was called.
class PlugInTestApp : public cJXApp {
public:
    PlugInTestApp() : cJXApp("Tovis.exe") {}
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void OnComponentsReady() override { componentsReady = true; }
    bool componentsReady = false;
};

class PlugInFrameWork : public FrameWorkDouble {
public:
    explicit PlugInFrameWork(const std::string& root) : fileSystem(root) {
        // The members are already constructed here, so their addresses can be handed on. Lines
        // sent to debugStream end up in stream, where the fixture reads them back.
        debugStream = &stream;
        manager.SetServiceList(&services);
    }
    // The framework answers 101, as the component host's class 1000 needs.
    bool QueryInterface(uint32_t id, void** out) override {
        // Other ids are left to the double. The cast matters because the caller reads the void
        // pointer back as a cIJXFrameWork, whose address may differ from that of the whole object.
        if (id != kIID_cIJXFrameWork)
            return FrameWorkDouble::QueryInterface(id, out);
        *out = static_cast<cIJXFrameWork*>(this);
        return true;
    }
    cIJXFileSystem* GetFileSystem() override { return &fileSystem; }
    cIJXPlugInManager* GetPlugInManager() override { return &manager; }
    cIJXApp* GetApp() override { return &app; }

    TestFileSystem fileSystem;
    cJXDebugStreamW95 stream;
    cJXSystemServiceList services;
    PlugInTestApp app;
    // Declared last and so destroyed first, while the service list it was given still exists.
    cJXPlugInManager manager;
};

class PlugInFixture : public testing::Test {
protected:
    std::filesystem::path Root() const { return temp.Path(); }
    std::filesystem::path PlugIns() const { return temp.Path() / "PlugIn"; }
    // Writes a text file, making its folders.
    static void Write(const std::filesystem::path& path, const std::string& text) {
        // An ofstream makes no folders itself. The temporary stream below closes at the end of its
        // statement, so the text is in the file when Write returns; an existing file is replaced.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::vector<std::string> DebugLines() {
        std::vector<std::string> lines;
        for (const cQLString& line : frameWork.stream.GetLines())
            lines.emplace_back(line.GetCString());
        return lines;
    }
    // The text is looked for within one line at a time, so a message spread over two lines is not
    // found as a whole.
    bool DebugSays(const std::string& part) {
        for (const std::string& line : DebugLines()) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // Must come before frameWork, whose initialiser uses its path; it also outlives the framework
    // that works in the folder.
    TempFolder temp;
    PlugInFrameWork frameWork{temp.Path().string()};
};
