/*
 * Pins down how a property list treats repeated keys, and how a timed list orders, replaces and
 * copies its entries. One helper builds the small lists and another flattens a timed list for
 * comparison. Lists are reference counted, so a test releases what it creates.
 */
#include "anim/skills/PropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "anim/skills/TimedPropertyList.h"

namespace {

// Returns the list with one reference already taken, which the caller must release, even after
// handing the list to Insert or Append.
PropertyList* Named(const std::string& name) {
    auto* list = new PropertyList;
    list->AddRef();
    list->Add("name", name);
    return list;
}

std::vector<std::pair<int32_t, std::string>> Entries(const TimedPropertyList& list) {
    std::vector<std::pair<int32_t, std::string>> entries;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        entries.emplace_back(list.GetEntry(i).time, *list.GetEntry(i).list->Get("name"));
    }
    return entries;
}

TEST(PropertyList, SetReplacesAddAppends) {
    PropertyList* list = Named("first");
    list->Set("name", "second");
    list->Add("name", "third");
    list->Set("sound", "x.wav");
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(*list->Get("name"), "second");
    EXPECT_EQ(list->Find("sound"), 2);
    EXPECT_EQ(list->Find("Sound"), -1);
    EXPECT_EQ(list->Get("none"), nullptr);
    // Lookup answers with the first match, so removing "second" at index 0 uncovers "third".
    list->Remove(0);
    EXPECT_EQ(*list->Get("name"), "third");
    list->Remove(9);
    EXPECT_EQ(list->GetCount(), 2);
    list->Release();
}

TEST(TimedPropertyList, InsertReplacesEqualTimesAppendKeepsThem) {
    auto* list = new TimedPropertyList;
    list->AddRef();
    for (const auto& [time, name] : std::vector<std::pair<int32_t, std::string>>{{50, "b"}, {10, "a"}, {90, "c"}}) {
        PropertyList* p = Named(name);
        list->Insert(time, p);
        p->Release();
    }
    PropertyList* replaced = Named("B");
    list->Insert(50, replaced);
    replaced->Release();
    PropertyList* appended = Named("b2");
    list->Append(50, appended);
    appended->Release();
    const std::vector<std::pair<int32_t, std::string>> expected = {{10, "a"}, {50, "B"}, {50, "b2"}, {90, "c"}};
    EXPECT_EQ(Entries(*list), expected);

    // Both ends of the range are included, and times are counted from its start: 90 becomes 90 -
    // 50 = 40.
    TimedPropertyList* range = list->CopyRange(50, 90);
    const std::vector<std::pair<int32_t, std::string>> shifted = {{0, "B"}, {0, "b2"}, {40, "c"}};
    EXPECT_EQ(Entries(*range), shifted);
    range->Release();

    TimedPropertyList::Iterator it(list);
    it.SeekAtLeast(50);
    EXPECT_EQ(it.Index(), 1);
    it.SeekAfter(50);
    EXPECT_EQ(it.Index(), 3);
    // Nothing lies after 90, so the iterator turns invalid, yet Last can still bring it back.
    it.SeekAfter(90);
    EXPECT_FALSE(it.Valid());
    it.Last();
    EXPECT_EQ(it.Time(), 90);
    it.Previous();
    EXPECT_EQ(*it.List()->Get("name"), "b2");
    it.First();
    it.Previous();
    EXPECT_FALSE(it.Valid());

    list->Remove(0);
    EXPECT_EQ(list->GetCount(), 3);
    list->Release();
}

}  // namespace
