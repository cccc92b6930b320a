// The language manager: the fifteen languages the program can run in, which of them are enabled (the
// game found their texts), the current one, their names, and the locale utility that formats in the
// current language.
//
// Name operations come in two forms: the cQLString form writes its result (a failed native-name
// lookup leaves "Untranslated"); the cIJXString form changes the caller's string only on success.
#pragma once

#include <cstdint>
#include <list>
#include <set>

#include "framework/core/cQLUnknown.h"
#include "framework/platform/cQLLanguageUtility.h"

// Language ids; 0 stands for the current language where an operation takes an id.
constexpr uint32_t kLanguageEnglish = 1;
constexpr uint32_t kLanguageUKEnglish = 2;
constexpr uint32_t kLanguageFrench = 3;
constexpr uint32_t kLanguageGerman = 4;
constexpr uint32_t kLanguageItalian = 5;
constexpr uint32_t kLanguageSpanish = 6;
constexpr uint32_t kLanguageDutch = 7;
constexpr uint32_t kLanguageDanish = 8;
constexpr uint32_t kLanguageSwedish = 9;
constexpr uint32_t kLanguageNorwegian = 10;
constexpr uint32_t kLanguageFinnish = 11;
constexpr uint32_t kLanguageHebrew = 12;
constexpr uint32_t kLanguageRussian = 13;
constexpr uint32_t kLanguagePortuguese = 14;
constexpr uint32_t kLanguageJapanese = 15;
constexpr uint32_t kLanguageCount = 15;
// No language at all (-1); dates print for it as for English.
constexpr uint32_t kNoLanguage = 0xFFFFFFFFu;

// What a native-name lookup of an unknown id writes into a cQLString.
constexpr const char* kUntranslatedName = "Untranslated";

class cQLLanguageManager : public cQLUnknown {
public:
    cQLLanguageManager() { mUtility.SetLanguage(kLanguageEnglish); }

    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }

    // Called once by the framework's start-up, before the services start.
    virtual bool Init() { return true; }
    virtual bool Shutdown() { return true; }
    // Ids above 15 are ignored; 0 is stored as it is.
    virtual void EnableLanguage(uint32_t language);
    virtual void DisableLanguage(uint32_t language);
    // The language the user's locale chooses (English when it chooses none).
    virtual uint32_t GetDefaultLanguage();
    // 0 means English. True at once for the current language; false, changing nothing, for one that
    // is not enabled.
    virtual bool SetCurrentLanguage(uint32_t language);
    virtual bool IsLanguageEnabled(uint32_t language);
    virtual void GetEnabledLanguageNames(std::list<cQLString>& names);
    virtual cQLLanguageUtility* GetLanguageUtility() { return &mUtility; }
    // The next enabled id after `language`, wrapping from 15 to 1; false (the id unchanged) when no
    // other is enabled or the id is above 15.
    virtual bool GetNextEnabledLanguage(uint32_t& language);
    virtual bool GetLocaleName(cIJXString& out, uint32_t language);
    virtual bool GetLanguageName(cIJXString& out, uint32_t language);
    virtual bool GetEnglishLanguageName(cIJXString& out, uint32_t language);
    virtual bool GetNativeLanguageName(cIJXString& out, uint32_t language);
    virtual bool FindLanguageByEnglishName(const cIJXString& name, uint32_t& language);
    virtual bool FindLanguageByNativeName(const cIJXString& name, uint32_t& language);
    virtual bool GetLanguageNameInEnglish(cIJXString& out, uint32_t language);
    virtual bool GetLanguageNameInItself(cIJXString& out, uint32_t language);
    // 0 becomes the current language; UK English counts as English.
    virtual uint32_t GetBaseLanguage(uint32_t language);
    virtual double GetLanguageFactor(uint32_t) { return 1.0; }
    // Kept free in the interface; they do nothing.
    virtual void Reserved1(uint32_t, uint32_t) {}
    virtual bool Reserved2(uint32_t, uint32_t, uint32_t, uint32_t) { return true; }
    virtual bool Reserved3(uint32_t, uint32_t, uint32_t) { return true; }
    virtual bool Reserved4(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return true; }
    virtual bool Reserved5(uint32_t, uint32_t, uint32_t, uint32_t) { return true; }
    virtual bool GetMonthAbbreviation(uint32_t month, cIJXString& out);
    virtual bool FormatMoney(uint32_t low, uint32_t high, cIJXString& out);

    virtual bool GetLocaleName(cQLString& out, uint32_t language);
    virtual bool GetLanguageName(cQLString& out, uint32_t language);
    virtual bool GetEnglishLanguageName(cQLString& out, uint32_t language);
    virtual bool GetNativeLanguageName(cQLString& out, uint32_t language);
    // Compared without regard to case (the utility's tables); the first id whose name matches. When
    // none does, `language` becomes 1 and the result is false.
    virtual bool FindLanguageByEnglishName(const cQLString& name, uint32_t& language);
    virtual bool FindLanguageByNativeName(const cQLString& name, uint32_t& language);
    virtual bool GetLanguageNameInEnglish(cQLString& out, uint32_t language);
    virtual bool GetLanguageNameInItself(cQLString& out, uint32_t language);

    uint32_t GetCurrentLanguage() const { return mCurrentLanguage; }
    // The locale name the manager last applied ("english" until a language is chosen). The process's
    // C library locale is never switched: a language must not change how numbers are read and
    // written, and the character classes come from the utility's own tables.
    const cQLString& GetAppliedLocaleName() const { return mAppliedLocale; }

    // The language a Windows user locale (LCID, low 16 bits) chooses; English when it is not listed.
    static uint32_t LanguageForUserLocale(uint32_t lcid);

private:
    // 0 stands for the current language; false for ids outside 1..15.
    uint32_t Resolve(uint32_t language) const { return language == 0 ? mCurrentLanguage : language; }
    using NameOf = const char* (*)(uint32_t language);
    bool FindByName(const cQLString& name, uint32_t& language, NameOf nameOf);

    std::set<uint32_t> mEnabled;
    uint32_t mCurrentLanguage = kLanguageEnglish;
    cQLLanguageUtility mUtility;
    cQLString mAppliedLocale = "english";
};
