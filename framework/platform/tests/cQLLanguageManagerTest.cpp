/*
 * Checks the language manager from the outside: which languages are enabled, which one is current,
 * and how names, locales and user locale ids lead to a language. A test builds its own manager,
 * enables ids first and then chooses one, since choosing a new language needs it enabled. The
 * choice then shows through the utility the manager hands out and through its formatting calls.
 * Output arguments are seeded with a marker value, so a test can tell a written result from an
 * untouched one.
 */
#include "framework/platform/cQLLanguageManager.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>

namespace {

// Copies by length rather than up to a terminator, so the comparisons below cover each byte,
// accented ones included.
std::string Text(const cQLString& s) {
    return std::string(s.data(), s.size());
}

TEST(cQLLanguageManagerTest, ANewManagerIsInEnglishWithNothingEnabled) {
    cQLLanguageManager manager;
    EXPECT_FALSE(manager.IsLanguageEnabled(kLanguageEnglish));
    EXPECT_EQ(manager.GetCurrentLanguage(), kLanguageEnglish);
    // Choosing the language that is already current succeeds although it was never enabled. 0
    // stands for English here, so the next call passes for the same reason.
    EXPECT_TRUE(manager.SetCurrentLanguage(kLanguageEnglish));
    EXPECT_TRUE(manager.SetCurrentLanguage(0));
    EXPECT_EQ(manager.GetLanguageUtility()->GetLanguage(), kLanguageEnglish);
    EXPECT_EQ(Text(manager.GetAppliedLocaleName()), "english");
    EXPECT_TRUE(manager.Init());
    EXPECT_TRUE(manager.Shutdown());
}

TEST(cQLLanguageManagerTest, EnablingAndChoosingFollowTheEdgeCases) {
    cQLLanguageManager manager;
    // 16 is not a language id. Enabling it must change nothing, so the loop looks at 0 through 16
    // to catch a stray mark on a neighbouring id.
    manager.EnableLanguage(16);
    for (uint32_t id = 0; id <= 16; ++id)
        EXPECT_FALSE(manager.IsLanguageEnabled(id)) << id;
    EXPECT_FALSE(manager.SetCurrentLanguage(kLanguageFrench));
    EXPECT_EQ(manager.GetCurrentLanguage(), kLanguageEnglish);

    manager.EnableLanguage(kLanguageFrench);
    // Enabling twice must leave a single entry, which the list size of 1 below confirms.
    manager.EnableLanguage(kLanguageFrench);
    std::list<cQLString> names;
    manager.GetEnabledLanguageNames(names);
    ASSERT_EQ(names.size(), 1u);
    // The literal is cut in two because a hex escape takes as many hex digits as follow it:
    // written in one piece, the a of "ais" would become part of the escape.
    EXPECT_EQ(Text(names.front()),
              "Fran\xE7"
              "ais");

    EXPECT_TRUE(manager.SetCurrentLanguage(kLanguageFrench));
    EXPECT_EQ(manager.GetCurrentLanguage(), kLanguageFrench);
    EXPECT_EQ(manager.GetLanguageUtility()->GetLanguage(), kLanguageFrench);
    EXPECT_EQ(Text(manager.GetAppliedLocaleName()), "french");

    // Disabling leaves the current language alone.
    manager.DisableLanguage(kLanguageFrench);
    EXPECT_FALSE(manager.IsLanguageEnabled(kLanguageFrench));
    EXPECT_EQ(manager.GetCurrentLanguage(), kLanguageFrench);

    manager.EnableLanguage(kLanguageHebrew);
    EXPECT_TRUE(manager.SetCurrentLanguage(kLanguageHebrew));
    // Hebrew gets the locale name "english" but keeps its own code page, so the locale name can't
    // be used to tell which language is current.
    EXPECT_EQ(Text(manager.GetAppliedLocaleName()), "english");
    EXPECT_EQ(manager.GetLanguageUtility()->GetCodePage(), 1255u);

    // 0 is stored as a value, and choosing it means English, which is not enabled.
    manager.EnableLanguage(0);
    EXPECT_TRUE(manager.IsLanguageEnabled(0));
    EXPECT_FALSE(manager.SetCurrentLanguage(0));
    EXPECT_EQ(manager.GetCurrentLanguage(), kLanguageHebrew);
}

TEST(cQLLanguageManagerTest, TheNextEnabledLanguageWrapsAround) {
    struct Case {
        std::list<uint32_t> enabled;
        uint32_t from;
        bool result;
        uint32_t to;
    };
    // The search runs upward from the given id and wraps. With 1 and 3 enabled, 3 leads to 1, and
    // 2, which is not enabled itself, leads to 3. With 1 alone the search comes back to its start
    // and reports false. The start 16 is out of range and fails even though 15 is enabled, while 0
    // is accepted as a start.
    const Case cases[] = {
        {{1, 3}, 1, true, 3},  {{1, 3}, 3, true, 1}, {{1, 3}, 2, true, 3}, {{1}, 1, false, 1},     {{}, 5, false, 5},
        {{15}, 16, false, 16}, {{15}, 14, true, 15}, {{2}, 0, true, 2},    {{1, 15}, 15, true, 1},
    };
    for (const Case& c : cases) {
        cQLLanguageManager manager;
        for (uint32_t id : c.enabled)
            manager.EnableLanguage(id);
        // The id is both input and output. On failure it must still hold the value it started
        // with.
        uint32_t id = c.from;
        EXPECT_EQ(manager.GetNextEnabledLanguage(id), c.result) << c.from;
        EXPECT_EQ(id, c.to) << c.from;
    }
}

TEST(cQLLanguageManagerTest, FindsLanguagesByTheirNamesWithoutRegardToCase) {
    struct Case {
        const char* name;
        bool native;
        bool result;
        uint32_t language;
    };
    // A failed lookup reports false and still writes English. Native names are compared without
    // regard to case beyond ASCII too: 0xC7 and 0xE7 are the two cases of the same letter.
    // "French" is an English name, so the native lookup misses it, and Norwegian is found under
    // the placeholder "Untranslated".
    const Case cases[] = {
        {"UKEnglish", false, true, kLanguageUKEnglish},
        {"ukenglish", false, true, kLanguageUKEnglish},
        {"FRENCH", false, true, kLanguageFrench},
        {"Klingon", false, false, kLanguageEnglish},
        {"", false, false, kLanguageEnglish},
        {"English", true, true, kLanguageEnglish},
        {"Untranslated", true, true, kLanguageNorwegian},
        {"FRAN\xC7"
         "AIS",
         true, true, kLanguageFrench},
        {"espa\xF1ol", true, true, kLanguageSpanish},
        {"Portugues", true, true, kLanguagePortuguese},
        {"French", true, false, kLanguageEnglish},
    };
    cQLLanguageManager manager;
    for (const Case& c : cases) {
        // No case expects 99, so a lookup that forgets to write the id fails the comparison.
        uint32_t id = 99;
        const cQLString name(c.name);
        const bool found =
            c.native ? manager.FindLanguageByNativeName(name, id) : manager.FindLanguageByEnglishName(name, id);
        EXPECT_EQ(found, c.result) << c.name;
        EXPECT_EQ(id, c.language) << c.name;
        // The interface form finds the same.
        uint32_t viaInterface = 99;
        // Binding the same string to a base reference makes overload resolution pick the
        // cIJXString version.
        const cIJXString& asInterface = name;
        EXPECT_EQ(c.native ? manager.FindLanguageByNativeName(asInterface, viaInterface)
                           : manager.FindLanguageByEnglishName(asInterface, viaInterface),
                  c.result);
        EXPECT_EQ(viaInterface, c.language);
    }
}

TEST(cQLLanguageManagerTest, NamesLocalesAndBaseLanguages) {
    cQLLanguageManager manager;
    manager.EnableLanguage(kLanguageGerman);
    manager.SetCurrentLanguage(kLanguageGerman);
    cQLString text("old");
    // 0 asks for the current language, which is German at this point.
    EXPECT_TRUE(manager.GetLanguageName(text, 0));
    EXPECT_EQ(Text(text), "German");
    EXPECT_TRUE(manager.GetNativeLanguageName(text, kLanguageSpanish));
    EXPECT_EQ(Text(text), "Espa\xF1ol");
    EXPECT_TRUE(manager.GetLanguageNameInItself(text, kLanguageUKEnglish));
    EXPECT_EQ(Text(text), "English");
    EXPECT_TRUE(manager.GetLocaleName(text, kLanguageUKEnglish));
    EXPECT_EQ(Text(text), "english-uk");
    EXPECT_TRUE(manager.GetLanguageNameInEnglish(text, kLanguageJapanese));
    EXPECT_EQ(Text(text), "Japanese");

    // The English name and locale lookups leave the text alone when they fail. The native lookup
    // returns false as well but overwrites the text with "Untranslated", so a caller has to look
    // at the result and not at the string.
    cQLString untouched("old");
    EXPECT_FALSE(manager.GetEnglishLanguageName(untouched, 16));
    EXPECT_FALSE(manager.GetLocaleName(untouched, 16));
    EXPECT_EQ(Text(untouched), "old");
    EXPECT_FALSE(manager.GetNativeLanguageName(untouched, 16));
    EXPECT_EQ(Text(untouched), "Untranslated");
    // Through the interface the caller's text stays.
    cQLString kept("kept");
    EXPECT_FALSE(manager.GetNativeLanguageName(static_cast<cIJXString&>(kept), 16));
    EXPECT_EQ(Text(kept), "kept");
    EXPECT_TRUE(manager.GetLanguageName(static_cast<cIJXString&>(kept), kLanguageFrench));
    EXPECT_EQ(Text(kept), "French");

    EXPECT_EQ(manager.GetBaseLanguage(kLanguageUKEnglish), kLanguageEnglish);
    EXPECT_EQ(manager.GetBaseLanguage(kLanguageDutch), kLanguageDutch);
    manager.EnableLanguage(kLanguageUKEnglish);
    manager.SetCurrentLanguage(kLanguageUKEnglish);
    // 0 is first replaced by the current language, UK English, and that is then reduced to its
    // base, English.
    EXPECT_EQ(manager.GetBaseLanguage(0), kLanguageEnglish);
    EXPECT_EQ(manager.GetLanguageFactor(7), 1.0);

    // The forwarding operations answer in the current language.
    cQLString money;
    // The amount comes as a low and a high 32-bit half, so 1234 and 0 mean 1234. The pound sign in
    // the result shows that UK English, chosen above, is in force.
    EXPECT_TRUE(manager.FormatMoney(1234, 0, money));
    EXPECT_EQ(Text(money),
              "\xA3"
              "1,234");
    EXPECT_TRUE(manager.GetMonthAbbreviation(9, money));
    EXPECT_EQ(Text(money), "Sep");
}

TEST(cQLLanguageManagerTest, UserLocalesChooseTheirDefaultLanguage) {
    struct Case {
        uint32_t lcid;
        uint32_t language;
    };
    // The low ten bits of a locale id name the primary language and the next six the sublanguage.
    // 0x0809 and 0x1009 share primary language 9, but sublanguage 2 gives UK English and 4 gives
    // English. 0x10407 carries a sort id above bit 15, which must not disturb the match with
    // German. Hebrew (0x040D) and Japanese (0x0411) users start in English, and Dutch as used in
    // Belgium (0x0813) leads to French.
    const Case cases[] = {{0x0813, kLanguageFrench},    {0x1009, kLanguageEnglish},  {0x0C0A, kLanguageSpanish},
                          {0x040D, kLanguageEnglish},   {0x0411, kLanguageEnglish},  {0x0409, kLanguageEnglish},
                          {0x0809, kLanguageUKEnglish}, {0x0419, kLanguageRussian},  {0x0816, kLanguagePortuguese},
                          {0x10407, kLanguageGerman},   {0x0814, kLanguageNorwegian}};
    for (const Case& c : cases)
        EXPECT_EQ(cQLLanguageManager::LanguageForUserLocale(c.lcid), c.language) << std::hex << c.lcid;
}

TEST(cQLLanguageManagerTest, ChoosingFrenchKeepsTheDecimalPointOfNumbersInText) {
    // A null locale argument only queries. The answer is copied into a string because a later
    // setlocale call may overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    cQLLanguageManager manager;
    manager.EnableLanguage(kLanguageFrench);
    manager.EnableLanguage(kLanguageGerman);
    ASSERT_TRUE(manager.SetCurrentLanguage(kLanguageFrench));
    char written[32];
    // printf-style output takes its decimal point from the C locale. Under a French one this would
    // write "1,50".
    std::snprintf(written, sizeof written, "%.2f", 1.5);
    EXPECT_STREQ(written, "1.50");
    EXPECT_DOUBLE_EQ(std::strtod("2.25", nullptr), 2.25);
    ASSERT_TRUE(manager.SetCurrentLanguage(kLanguageGerman));
    // With a comma as decimal point, atof would stop at the dot and return 0.
    EXPECT_DOUBLE_EQ(std::atof("0.125"), 0.125);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    // The C library's locale is never switched.
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
