/*
 * Checks that cQLIniFile reads values and key lists whole whatever their length, writes and
 * deletes keys, and walks sections through callbacks. The tests write ini files with plain streams
 * and then read them through the class. A walk hands each key and value to a plain function
 * together with a user-data value, which here is the address of a collector cast to
 * cQLIniFile::UserData and cast back inside the callback. The collector must therefore outlive the
 * walk, which it does as a local of the test.
 */
#include "framework/platform/cQLIniFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/testing/TempFolder.h"

namespace {

using Entries = std::vector<std::string>;

void CollectKey(const cQLString& key, const cQLString& value, cQLIniFile::UserData userData) {
    reinterpret_cast<Entries*>(userData)->push_back(key + "=" + value);
}

void CollectSection(const cQLString& section, const cQLString& key, const cQLString& value,
                    cQLIniFile::UserData userData) {
    reinterpret_cast<Entries*>(userData)->push_back(section + ":" + key + "=" + value);
}

TEST(cQLIniFileTest, ReadsLongValuesAndTreatsTheMarkerAsMissing) {
    TempFolder folder;
    // 5000 characters do not fit in a buffer of a few kilobytes, so the value has to be read in a
    // way that grows.
    const std::string longValue(5000, 'v');
    std::ofstream(folder.File("t.ini")) << "[S]\nlong=" << longValue
                                        << "\nodd=NOT FOUND\nexact=" << std::string(1023, 'e') << "\n";
    cQLIniFile ini(cQLString(folder.File("T.INI")));
    // Filled beforehand, so a value left untouched by GetValue would show.
    cQLString value("old");
    EXPECT_TRUE(ini.GetValue("S", "long", value));
    EXPECT_EQ(std::string(value), longValue);
    EXPECT_TRUE(ini.GetValue("S", "exact", value));
    EXPECT_EQ(value.size(), 1023u);
    // The key exists, but its text equals the marker for a missing key, so it is reported as
    // missing and the output is emptied.
    EXPECT_FALSE(ini.GetValue("S", "odd", value));
    EXPECT_EQ(std::string(value), "");
    value = "old";
    EXPECT_FALSE(ini.GetValue("S", "none", value));
    EXPECT_EQ(std::string(value), "");
}

TEST(cQLIniFileTest, ValuesOfEveryLengthAroundTheBufferSizesAreReadWhole) {
    TempFolder folder;
    // Lengths on either side of powers of two, where a value could lose its last character or be
    // taken for cut off. Length 0 counts as found: a key with nothing after the equals sign is
    // present.
    const size_t lengths[] = {0, 1, 1022, 1023, 1024, 1025, 2047, 2048, 4095, 4096, 8191, 1 << 20};
    {
        // The inner block closes the stream, so the whole file is on disk before it is read.
        std::ofstream out(folder.File("sizes.ini"));
        out << "[S]\n";
        for (size_t length : lengths) {
            out << "v" << length << "=" << std::string(length, 'x') << "\n";
        }
    }
    cQLIniFile ini(cQLString(folder.File("sizes.ini")));
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        cQLString value;
        EXPECT_TRUE(ini.GetValue("S", std::string("v") + std::to_string(length), value));
        EXPECT_EQ(std::string(value), std::string(length, 'x'));
    }
}

TEST(cQLIniFileTest, SetValueWritesAndAnEmptyValueDeletes) {
    TempFolder folder;
    cQLIniFile ini(cQLString(folder.File("new.ini")));
    // An empty section or key name is refused.
    EXPECT_FALSE(ini.SetValue("", "k", "v"));
    EXPECT_FALSE(ini.SetValue("S", "", "v"));
    // The file does not exist yet; the first write creates it.
    ASSERT_TRUE(ini.SetValue("S", "k", "v"));
    cQLString value;
    // Section and key names are matched without regard to case.
    EXPECT_TRUE(ini.GetValue("s", "K", value));
    EXPECT_EQ(std::string(value), "v");
    // An empty value removes the key, so the next read returns false, unlike a key written in the
    // file with an empty value.
    ASSERT_TRUE(ini.SetValue("S", "k", ""));
    EXPECT_FALSE(ini.GetValue("S", "k", value));
    EXPECT_EQ(std::string(value), "");
    EXPECT_EQ(std::string(ini.GetFileName()), folder.File("new.ini"));
}

TEST(cQLIniFileTest, WalksKeysAndSections) {
    TempFolder folder;
    std::ofstream(folder.File("w.ini")) << "[First]\na=1\nb = \"2\"\n[Empty]\n; nothing\n[Last]\nc=3\n";
    cQLIniFile ini(cQLString(folder.File("w.ini")));
    Entries keys;
    EXPECT_TRUE(ini.GetKeys("first", CollectKey, reinterpret_cast<cQLIniFile::UserData>(&keys)));
    // Blanks around the equals sign and the quotes around the value are removed, so b = "2"
    // arrives as b=2.
    EXPECT_EQ(keys, (Entries{"a=1", "b=2"}));
    // A section without keys and a section that is absent both give false, and the result does not
    // tell them apart.
    EXPECT_FALSE(ini.GetKeys("Empty", CollectKey, reinterpret_cast<cQLIniFile::UserData>(&keys)));
    EXPECT_FALSE(ini.GetKeys("None", CollectKey, reinterpret_cast<cQLIniFile::UserData>(&keys)));

    Entries all;
    EXPECT_TRUE(ini.GetSections(CollectSection, reinterpret_cast<cQLIniFile::UserData>(&all)));
    // GetSections, in contrast, reports a section without keys once, with an empty key and value.
    // The comment line inside it does not count as a key.
    EXPECT_EQ(all, (Entries{"First:a=1", "First:b=2", "Empty:=", "Last:c=3"}));

    cQLIniFile missing(cQLString(folder.File("missing.ini")));
    EXPECT_FALSE(missing.GetSections(CollectSection, reinterpret_cast<cQLIniFile::UserData>(&all)));
    EXPECT_FALSE(missing.GetKeys("First", CollectKey, reinterpret_cast<cQLIniFile::UserData>(&all)));
}

// A walk whose callback reads another ini file between keys, as the plug-in walk does.
struct CrossReader {
    cQLIniFile* other;
    Entries seen;
};

void CollectAndReadOther(const cQLString& section, const cQLString& key, const cQLString& value,
                         cQLIniFile::UserData userData) {
    auto* reader = reinterpret_cast<CrossReader*>(userData);
    cQLString otherValue;
    // Reads the second file before value is used, so a value kept in storage shared between ini
    // objects would be overwritten by the time its size is taken.
    reader->other->GetValue("O", "k", otherValue);
    reader->seen.push_back(section + ":" + key + "=" + std::to_string(value.size()) + "/" + otherValue);
}

TEST(cQLIniFileTest, AOneMebibyteLineInTheMiddleIsReadWhole) {
    TempFolder folder;
    const std::string huge(1 << 20, 'h');
    // The second huge line has no equals sign and forms no key; the reader must pass over it and
    // still find y behind it.
    std::ofstream(folder.File("big.ini")) << "[A]\nx=1\nbig=" << huge << "\n" << huge << "\ny=2\n[B]\nz=3\n";
    std::ofstream(folder.File("other.ini")) << "[O]\nk=o\n";
    cQLIniFile ini(cQLString(folder.File("big.ini")));
    cQLIniFile other(cQLString(folder.File("other.ini")));
    cQLString value;
    EXPECT_TRUE(ini.GetValue("A", "big", value));
    EXPECT_EQ(std::string(value), huge);
    EXPECT_TRUE(ini.GetValue("A", "y", value));
    EXPECT_EQ(std::string(value), "2");

    CrossReader reader{&other, {}};
    EXPECT_TRUE(ini.GetSections(CollectAndReadOther, reinterpret_cast<cQLIniFile::UserData>(&reader)));
    // big is recorded by its length, 1 << 20 = 1048576, and each entry ends in the o read from the
    // other file.
    EXPECT_EQ(reader.seen, (Entries{"A:x=1/o", "A:big=1048576/o", "A:y=1/o", "B:z=1/o"}));
}

TEST(cQLIniFileTest, KeyListsLongerThanOneBufferAreReadWhole) {
    TempFolder folder;
    {
        std::ofstream out(folder.File("big.ini"));
        out << "[Big]\n";
        // The 400 names alone come to 40 + 450 + 1800 = 2290 characters, before any separators.
        for (int i = 0; i < 400; ++i) {
            out << "Key" << i << "=" << i << "\n";
        }
    }
    cQLIniFile ini(cQLString(folder.File("big.ini")));
    Entries keys;
    EXPECT_TRUE(ini.GetKeys("Big", CollectKey, reinterpret_cast<cQLIniFile::UserData>(&keys)));
    // The count shows that no key is lost or repeated in total; the first and last entries show
    // that file order is kept.
    ASSERT_EQ(keys.size(), 400u);
    EXPECT_EQ(keys.front(), "Key0=0");
    EXPECT_EQ(keys.back(), "Key399=399");
}

}  // namespace
