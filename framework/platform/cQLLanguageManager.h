// The language manager: which languages the program's texts exist in and which one is chosen.
#pragma once

#include <cstdint>

#include "framework/core/cQLUnknown.h"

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
// No language at all (-1); dates print for it as for English.
constexpr uint32_t kNoLanguage = 0xFFFFFFFFu;

class cQLLanguageManager : public cQLUnknown {
public:
    // Called once by the framework's start-up, before the services start.
    virtual bool Init() { return true; }
    // A member of the framework object: never deleted by Release.
    uint32_t Release() override { return RemoveRef(); }
};
