// What an object file shows and plays: its string lists, the buy catalogue's texts, icon and picture,
// and its sound names. Nothing reads them until the catalogue opens, a tree shows a message or plays a
// sound, and a damaged one (wiped, filled with random bytes, emptied or cut) then reads as empty or as
// garbage without a word; so they are looked at when a definition loads, and each damaged one is said
// once a run, naming the file, the resource and what is lost. What is damaged is not shown or played.
#pragma once

#include <string>

class iResFile;
class ObjectDefinitionData;

// `shownName` is the name the catalogue falls back to without its texts.
void ReportDamagedObjectPresentation(iResFile* file, const ObjectDefinitionData& definition,
                                     const std::string& shownName);
