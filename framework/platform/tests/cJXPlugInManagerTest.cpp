/*
 * Checks the reading of class id keys, single plug-in ini files, and the manager that walks the
 * app's ini file, the plug-in files and the entries registered from code. The tests write ini
 * files below the fixture's folders and then question a plug-in or the fixture's manager about
 * them. Results of a walk come back through callbacks, which reach the test's vector or counter
 * through the user pointer. The last tests cover reference counting and a start without a
 * component host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/cQLCOMDllDirector.h"
#include "framework/platform/cJXPlugIn.h"
#include "framework/platform/cJXPlugInManager.h"
#include "framework/platform/tests/PlugInFixture.h"

namespace {

// "0x1A" gives 1 * 16 + 10 = 26, while "0X1A" is read as decimal and stops at the X, leaving 0.
// 4294967296 is one more than 32 bits can hold and gives the largest value instead of wrapping to
// 0. A key without digits also gives 0, so the result alone cannot tell a bad key from a real
// zero.
TEST(ReadClassIdKeyTest, HexOnlyAfterALowerCaseXAndOverflowSaturates) {
    const struct {
        const char* key;
        uint32_t id;
    } cases[] = {
        {"0x1A", 26},
        {"26", 26},
        {"0X1A", 0},
        {"0x1a", 26},
        {" 26", 26},
        {"+26", 26},
        {"-1", 0xFFFFFFFF},
        {"26abc", 26},
        {"abc", 0},
        {"", 0},
        {"0x", 0},
        {"0xFFFFFFFF", 0xFFFFFFFF},
        {"4294967296", 0xFFFFFFFF},
        {"0x100000000", 0xFFFFFFFF},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ReadClassIdKey(test.key), test.id) << '"' << test.key << '"';
}

class cJXPlugInTest : public PlugInFixture {};

TEST_F(cJXPlugInTest, EnabledOnlyForOnInAnyCaseOrOne) {
    const struct {
        const char* admin;
        bool enabled;
    } cases[] = {
        {"Enabled=1", true},    {"Enabled=ON", true}, {"Enabled=On", true}, {"Enabled=on", true},
        {"Enabled=yes", false}, {"Enabled=0", false}, {"Enabled=", false},  {"Name=x", false},
    };
    // The file is rewritten for each case, so both plug-ins are constructed anew after the write.
    // With true as the second constructor argument the plug-in counts as enabled whatever its file
    // says, even without an Enabled key.
    for (const auto& test : cases) {
        Write(Root() / "p.ini", std::string("[Admin]\n") + test.admin + "\n");
        cJXPlugIn plugIn((Root() / "p.ini").string().c_str(), false);
        EXPECT_EQ(plugIn.IsEnabled(), test.enabled) << test.admin;
        cJXPlugIn always((Root() / "p.ini").string().c_str(), true);
        EXPECT_TRUE(always.IsEnabled()) << test.admin;
    }
}

TEST_F(cJXPlugInTest, NamesVersionsAndTheEnabledSwitch) {
    const auto path = Root() / "p.ini";
    Write(path, "[Admin]\nName=Garden\nCompanyName=Maker\nVersion=1.2.3\n[AppServices]\n0x10=\n26=x\n");
    cJXPlugIn plugIn(path.string().c_str(), false);
    EXPECT_STREQ(plugIn.GetNameCString(), "Garden");
    cQLString company;
    EXPECT_TRUE(plugIn.GetCompanyName(company));
    EXPECT_EQ(company, "Maker");
    // For the version 1.2.3 the answers for indexes 0, 1 and 2 are 0, 2 and 3.
    EXPECT_EQ(plugIn.GetVersion(0), 0);
    EXPECT_EQ(plugIn.GetVersion(1), 2);
    EXPECT_EQ(plugIn.GetVersion(2), 3);
    // The file has no Enabled key, so the plug-in starts disabled; each later switch must show at
    // once on the same object.
    EXPECT_FALSE(plugIn.IsEnabled());
    EXPECT_TRUE(plugIn.SetEnabled(true));
    EXPECT_TRUE(plugIn.IsEnabled());
    plugIn.SetEnabled(false);
    EXPECT_FALSE(plugIn.IsEnabled());

    std::vector<std::string> keys;
    // Keys arrive in file order and as written: "0x10" is not turned into a number, and a key with
    // an empty value is still reported.
    EXPECT_TRUE(plugIn.EnumSection(
        "AppServices",
        [](const char* key, const char* value, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(std::string(key) + "=" + value);
            return true;
        },
        &keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"0x10=", "26=x"}));
    // The old text shows that a failed read empties the output, so a caller cannot keep a default
    // in it.
    cQLString value("old");
    EXPECT_FALSE(plugIn.ReadValue("AppServices", "27", value));
    EXPECT_EQ(value, "");
}

class cJXPlugInManagerTest : public PlugInFixture {
protected:
    // "file name: key" for every call of a section walk; registered entries show as "(code)".
    std::vector<std::string> Walk(const char* section) {
        std::vector<std::string> calls;
        frameWork.manager.EnumSection(
            section,
            [](cIJXPlugIn* plugIn, const char* key, const char*, void* user) {
                // The app's own ini file also shows as "(code)" when it has no Name. In such a
                // walk only the keys tell it from registered entries.
                std::string name = plugIn->GetNameCString();
                static_cast<std::vector<std::string>*>(user)->push_back((name.empty() ? "(code)" : name) + ": " + key);
            },
            &calls);
        return calls;
    }
};

TEST_F(cJXPlugInManagerTest, WalksTheAppIniThenEveryPlugInFileInSortedNestedOrder) {
    // The files differ in one respect each: an upper-case extension, a nested folder, a disabled
    // plug-in, one without [Admin], and a text file that must not be taken for a plug-in.
    Write(Root() / "Tovis.ini", "[AppServices]\n1=\n");
    Write(PlugIns() / "b.ini", "[Admin]\nName=b\nEnabled=1\n[AppServices]\n2=\n");
    Write(PlugIns() / "A.INI", "[Admin]\nName=A\nEnabled=On\n[AppServices]\n3=\n");
    Write(PlugIns() / "sub" / "deeper" / "c.ini", "[Admin]\nName=c\nEnabled=ON\n[AppServices]\n4=\n");
    Write(PlugIns() / "off.ini", "[Admin]\nName=off\nEnabled=yes\n[AppServices]\n5=\n");
    Write(PlugIns() / "none.ini", "[AppServices]\n6=\n");
    Write(PlugIns() / "notes.txt", "[AppServices]\n7=\n");
    // The second entry belongs to another section and must stay out of the AppServices walk.
    frameWork.manager.AddEntry("AppServices", "8", "");
    frameWork.manager.AddEntry("Other", "9", "");

    std::vector<std::string> files;
    EXPECT_TRUE(frameWork.manager.EnumPlugIns(
        [](cIJXPlugIn* plugIn, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(plugIn->GetNameCString());
        },
        &files));
    // Listing the plug-ins leaves out nothing for being disabled. The first empty name is the
    // app's ini file and the second is none.ini; c comes last because the files of a folder
    // precede those of its subfolders.
    EXPECT_EQ(files, (std::vector<std::string>{"", "A", "b", "", "off", "c"}));
    // The app's own file has no [Admin] and still counts; disabled and unnamed plug-ins do not.
    EXPECT_EQ(Walk("AppServices"), (std::vector<std::string>{"(code): 8", "(code): 1", "A: 3", "b: 2", "c: 4"}));
    EXPECT_TRUE(Walk("Missing").empty());
}

TEST_F(cJXPlugInManagerTest, WithoutAPlugInFolderOnlyTheAppIniIsWalked) {
    Write(Root() / "Tovis.ini", "[JXCOMDll]\nlib.so=\n");
    int count = 0;
    // The result is false as there is no plug-in folder, but the app's file has still been handed
    // to the callback. False therefore does not mean that nothing was visited.
    EXPECT_FALSE(frameWork.manager.EnumPlugIns([](cIJXPlugIn*, void* user) { ++*static_cast<int*>(user); }, &count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(Walk("JXCOMDll"), (std::vector<std::string>{"(code): lib.so"}));
}

TEST_F(cJXPlugInManagerTest, FindValueStopsAtACodeEntryElseAsksEveryPlugInEnabledOrNot) {
    // Plug-in a is disabled and its value is still expected below, unlike in a section walk, which
    // skips disabled plug-ins.
    Write(PlugIns() / "a.ini", "[Admin]\nName=a\nEnabled=0\n[Paths]\nhome=A\n");
    Write(PlugIns() / "b.ini", "[Admin]\nName=b\nEnabled=1\n[Paths]\nhome=B\n");
    std::vector<std::string> found;
    auto record = [](cIJXPlugIn*, const char* value, void* user) {
        static_cast<std::vector<std::string>*>(user)->push_back(value);
    };
    EXPECT_TRUE(frameWork.manager.FindValue("Paths", "home", record, &found));
    EXPECT_EQ(found, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(frameWork.manager.FindValue("Paths", "away", record, &found));

    found.clear();
    // Once code has registered the key, neither file is asked. Of two entries for the same key,
    // the one added first answers.
    frameWork.manager.AddEntry("Paths", "home", "code");
    frameWork.manager.AddEntry("Paths", "home", "second");
    EXPECT_TRUE(frameWork.manager.FindValue("Paths", "home", record, &found));
    EXPECT_EQ(found, (std::vector<std::string>{"code"}));
}

TEST_F(cJXPlugInManagerTest, CountsItsOwnReferencesApartFromTheModulesLiveCount) {
    cJXPlugInManager& manager = frameWork.manager;
    // The count starts at 0, so each successful query raises it to 1 and the matching Release
    // brings it back to 0. The manager must survive reaching 0, because it is a member of the
    // fixture's framework and goes on being used. The module's live count must not move on a
    // query.
    for (uint32_t id : {kIID_cIJXPlugInManager, kIID_cIJXSystemService, kIID_cIJXUnknown}) {
        const uint32_t live = GetCOMDllDirector().GetLiveCount();
        void* out = nullptr;
        EXPECT_TRUE(manager.QueryInterface(id, &out)) << id;
        EXPECT_EQ(GetCOMDllDirector().GetLiveCount(), live) << id;
        EXPECT_EQ(manager.Release(), 0u);
    }
    // A Release without a matching query stays at 0 instead of wrapping round to a huge count.
    EXPECT_EQ(manager.Release(), 0u);
    void* out = nullptr;
    EXPECT_FALSE(manager.QueryInterface(kIID_cIJXPlugIn, &out));
}

TEST_F(cJXPlugInManagerTest, StartingWithoutAComponentHostCreatesNothing) {
    // Both keys read as id 26, one in each section. Init still succeeds with no host to create
    // them, and no service is counted or registered.
    Write(Root() / "Tovis.ini", "[AppServices]\n0x1A=\n[GameCommandFactories]\n26=\n");
    EXPECT_TRUE(frameWork.manager.Init());
    EXPECT_EQ(frameWork.manager.GetCreatedServiceCount(), 0u);
    EXPECT_EQ(frameWork.services.GetCount(), 0u);
}

}  // namespace
