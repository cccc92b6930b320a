/*
 * Keeps the set of enabled languages and the current one, and turns language ids into names and
 * names into ids. The tables at the top are indexed by id or searched by locale, and reads of
 * kNames sit behind IsKnownLanguage. SetCurrentLanguage moves the current id, the utility's
 * language and the remembered locale name together, so a language other than the current one has
 * to be enabled before it can be chosen. Name look-ups first turn id 0 into the current language
 * with Resolve, and the cIJXString forms at the end run their cQLString twins through
 * AssignWhenFound.
 */
#include "framework/platform/cQLLanguageManager.h"

#include "host/SystemInfo.h"

namespace {

struct LanguageNames {
    const char* english;
    const char* native;  // Windows-1252
    // Not a key: rows 1 and 12 share "english", so a locale name cannot be turned back into one
    // id.
    const char* locale;
};

// By id; entry 0 is no language.
constexpr LanguageNames kNames[kLanguageCount + 1] = {
    {nullptr, nullptr, nullptr},
    {"English", "English", "english"},
    {"UKEnglish", "English", "english-uk"},
    {"French",
     "Fran\xE7"
     "ais",
     "french"},
    {"German", "Deutsch", "german"},
    {"Italian", "Italiano", "italian"},
    {"Spanish", "Espa\xF1ol", "spanish"},
    {"Dutch", "Nederlands", "dutch"},
    {"Danish", "Dansk", "danish"},
    {"Swedish", "Svensk", "swedish"},
    {"Norwegian", "Untranslated", "norwegian"},
    {"Finnish", "Suomi", "finnish"},
    // Hebrew runs under the English locale name.
    {"Hebrew", "Untranslated", "english"},
    {"Russian", "Untranslated", "russian"},
    {"Portuguese", "Portugues", "portuguese"},
    {"Japanese", "Untranslated", "japanese"},
};

// One locale and the language it chooses. No row chooses Hebrew or Japanese, so those two never
// come out as the default language.
struct LocaleChoice {
    uint16_t lcid;
    uint32_t language;
};

// The user locales that choose a language other than English. 0x0813 (Belgian Dutch) chooses French.
constexpr LocaleChoice kLocaleChoices[] = {
    {0x0809, kLanguageUKEnglish},  {0x0C09, kLanguageUKEnglish}, {0x1409, kLanguageUKEnglish},
    {0x1809, kLanguageUKEnglish},  {0x040C, kLanguageFrench},    {0x080C, kLanguageFrench},
    {0x0C0C, kLanguageFrench},     {0x100C, kLanguageFrench},    {0x0813, kLanguageFrench},
    {0x0407, kLanguageGerman},     {0x0807, kLanguageGerman},    {0x0C07, kLanguageGerman},
    {0x0410, kLanguageItalian},    {0x0810, kLanguageItalian},   {0x040A, kLanguageSpanish},
    {0x080A, kLanguageSpanish},    {0x0C0A, kLanguageSpanish},   {0x0413, kLanguageDutch},
    {0x0406, kLanguageDanish},     {0x041D, kLanguageSwedish},   {0x0414, kLanguageNorwegian},
    {0x0814, kLanguageNorwegian},  {0x040B, kLanguageFinnish},   {0x0419, kLanguageRussian},
    {0x0416, kLanguagePortuguese}, {0x0816, kLanguagePortuguese}};

// Rules out 0 and kNoLanguage as well as ids past the table. Test it before indexing kNames, whose
// row 0 holds null pointers.
bool IsKnownLanguage(uint32_t language) {
    return language >= kLanguageEnglish && language <= kLanguageCount;
}

const char* EnglishNameOf(uint32_t language) {
    return IsKnownLanguage(language) ? kNames[language].english : nullptr;
}

const char* NativeNameOf(uint32_t language) {
    return IsKnownLanguage(language) ? kNames[language].native : nullptr;
}

}  // namespace

void cQLLanguageManager::EnableLanguage(uint32_t language) {
    // The bound keeps every stored id a valid index of kNames, but 0 can get in, so code that
    // walks mEnabled has to pass over it.
    if (language <= kLanguageCount)
        mEnabled.insert(language);
}

// Disabling the current language does not switch away from it: mCurrentLanguage stays, and
// SetCurrentLanguage still returns true for that id.
void cQLLanguageManager::DisableLanguage(uint32_t language) {
    mEnabled.erase(language);
}

// 0 is not resolved to the current language here; it is looked up in the set as it stands.
bool cQLLanguageManager::IsLanguageEnabled(uint32_t language) {
    return mEnabled.count(language) != 0;
}

uint32_t cQLLanguageManager::LanguageForUserLocale(uint32_t lcid) {
    // The table holds 16-bit ids, so higher bits must go before comparing: 0x00010407 becomes
    // 0x0407 and chooses German.
    const uint16_t key = static_cast<uint16_t>(lcid);
    for (const LocaleChoice& choice : kLocaleChoices)
        if (choice.lcid == key)
            return choice.language;
    return kLanguageEnglish;
}

// Only reports a language: it is neither made current nor checked against the enabled set, so
// SetCurrentLanguage may still refuse it.
uint32_t cQLLanguageManager::GetDefaultLanguage() {
    return LanguageForUserLocale(host::GetUserDefaultLCID());
}

bool cQLLanguageManager::SetCurrentLanguage(uint32_t language) {
    // Here 0 means English, while the name look-ups take 0 as the current language.
    if (language == 0)
        language = kLanguageEnglish;
    // Tested before the enabled set, so English is accepted at the start even when nothing has
    // been enabled yet.
    if (language == mCurrentLanguage)
        return true;
    if (!IsLanguageEnabled(language))
        return false;
    // Changed only after the test above, so a refusal leaves the manager and the utility on the
    // same language.
    mCurrentLanguage = language;
    mUtility.SetLanguage(language);
    cQLString locale;
    // The id is enabled and not 0, so it lies in 1 to 15 and has a locale name.
    if (!GetLocaleName(locale, language))
        return false;
    // Only remembered: switching the C library's locale would change the decimal point of every text
    // file the game reads or writes, and glibc knows none of these names.
    mAppliedLocale = locale;
    return true;
}

// Tries the ids after the given one in a circle. With 3 and 14 enabled, 14 leads through 15, 1 and
// 2 to 3, and 3 leads on to 14.
bool cQLLanguageManager::GetNextEnabledLanguage(uint32_t& language) {
    if (language > kLanguageCount)
        return false;
    uint32_t id = language;
    for (uint32_t step = 0; step < kLanguageCount; ++step) {
        id = id + 1 > kLanguageCount ? 1 : id + 1;
        // Back at the start, so no other id is enabled. A start of 0 is never met again, and all
        // fifteen ids are tried.
        if (id == language)
            break;
        if (IsLanguageEnabled(id)) {
            language = id;
            return true;
        }
    }
    return false;
}

void cQLLanguageManager::GetEnabledLanguageNames(std::list<cQLString>& names) {
    // The enabled languages' native names in id order.
    names.clear();
    // Id 0 may be in the set and is passed over. Names can repeat: ids 1 and 2 both give
    // "English".
    for (uint32_t id : mEnabled)
        if (IsKnownLanguage(id))
            names.emplace_back(kNames[id].native);
}

// An id outside the table comes back unchanged, so the result is not proof of a known language.
uint32_t cQLLanguageManager::GetBaseLanguage(uint32_t language) {
    language = Resolve(language);
    return language == kLanguageUKEnglish ? kLanguageEnglish : language;
}

bool cQLLanguageManager::GetMonthAbbreviation(uint32_t month, cIJXString& out) {
    return mUtility.GetMonthAbbreviation(month, out);
}

bool cQLLanguageManager::FormatMoney(uint32_t low, uint32_t high, cIJXString& out) {
    return mUtility.FormatMoney(low, high, out);
}

// ---- names

bool cQLLanguageManager::GetLocaleName(cQLString& out, uint32_t language) {
    // An unknown id leaves the caller's string as it was, unlike the native-name look-up, which
    // writes a text on failure.
    language = Resolve(language);
    if (!IsKnownLanguage(language))
        return false;
    out = kNames[language].locale;
    return true;
}

bool cQLLanguageManager::GetEnglishLanguageName(cQLString& out, uint32_t language) {
    const char* name = EnglishNameOf(Resolve(language));
    if (name == nullptr)
        return false;
    out = name;
    return true;
}

bool cQLLanguageManager::GetNativeLanguageName(cQLString& out, uint32_t language) {
    const char* name = NativeNameOf(Resolve(language));
    // The text alone does not show failure: Norwegian's own entry is also "Untranslated" and
    // returns true. Only the result tells an unknown id.
    if (name == nullptr) {
        out = kUntranslatedName;
        return false;
    }
    out = name;
    return true;
}

bool cQLLanguageManager::GetLanguageName(cQLString& out, uint32_t language) {
    return GetEnglishLanguageName(out, language);
}

bool cQLLanguageManager::GetLanguageNameInEnglish(cQLString& out, uint32_t language) {
    return GetEnglishLanguageName(out, language);
}

bool cQLLanguageManager::GetLanguageNameInItself(cQLString& out, uint32_t language) {
    return GetNativeLanguageName(out, language);
}

// Both sides are lowered with the current language's table, so they stay comparable whichever code
// page is in use. The lowest id wins where names repeat: the native name "English" gives 1, never
// 2.
bool cQLLanguageManager::FindByName(const cQLString& name, uint32_t& language, NameOf nameOf) {
    cQLString wanted(name);
    mUtility.MakeLower(wanted);
    for (uint32_t id = 1; id <= kLanguageCount; ++id) {
        cQLString candidate(nameOf(id));
        mUtility.MakeLower(candidate);
        // The casts select std::string's own comparison, which is exact on the lowered bytes.
        if (static_cast<const std::string&>(candidate) == static_cast<const std::string&>(wanted)) {
            language = id;
            return true;
        }
    }
    language = kLanguageEnglish;
    return false;
}

bool cQLLanguageManager::FindLanguageByEnglishName(const cQLString& name, uint32_t& language) {
    return FindByName(name, language, EnglishNameOf);
}

bool cQLLanguageManager::FindLanguageByNativeName(const cQLString& name, uint32_t& language) {
    return FindByName(name, language, NativeNameOf);
}

// The id is passed straight through, so a failed search sets it to English in this form too.
bool cQLLanguageManager::FindLanguageByEnglishName(const cIJXString& name, uint32_t& language) {
    return FindLanguageByEnglishName(cQLString(name), language);
}

bool cQLLanguageManager::FindLanguageByNativeName(const cIJXString& name, uint32_t& language) {
    return FindLanguageByNativeName(cQLString(name), language);
}

// The lambda's text is a cQLString, so the inner call picks the cQLString overload instead of
// calling this one again.
bool cQLLanguageManager::GetLocaleName(cIJXString& out, uint32_t language) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetLocaleName(text, language); });
}

bool cQLLanguageManager::GetLanguageName(cIJXString& out, uint32_t language) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetLanguageName(text, language); });
}

bool cQLLanguageManager::GetEnglishLanguageName(cIJXString& out, uint32_t language) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetEnglishLanguageName(text, language); });
}

bool cQLLanguageManager::GetNativeLanguageName(cIJXString& out, uint32_t language) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetNativeLanguageName(text, language); });
}

bool cQLLanguageManager::GetLanguageNameInEnglish(cIJXString& out, uint32_t language) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetLanguageNameInEnglish(text, language); });
}

bool cQLLanguageManager::GetLanguageNameInItself(cIJXString& out, uint32_t language) {
    return AssignWhenFound(out, [&](cQLString& text) { return GetLanguageNameInItself(text, language); });
}
