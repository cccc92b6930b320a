/*
 * Looks through the resources an open object file shows or plays and says which are damaged.
 * ReportDamagedObjectPresentation runs three checks: the string lists and the sound names are
 * walked by index over the whole file, while the catalogue texts and pictures are fetched by the
 * ids the definition gives. Each check notes whether a resource was loaded before fetching it, and
 * frees only what it loaded itself, so a handle in use elsewhere stays good. Faults become
 * sentences handed to SayObjectFileProblemOnce or ReportDamagedStrings; nothing is repaired or
 * returned to the caller.
 */
#include "sim/object/DamagedPresentationReport.h"

#include <functional>
#include <string>

#include "framework/gfx/cJXBMP.h"
#include "resfile/base/MacHandle.h"
#include "resfile/base/StringSet.h"
#include "resfile/base/TypeCode.h"
#include "resfile/base/WaveNameList.h"
#include "resfile/files/iResFile.h"
#include "resfile/swap/StringSetSwap.h"
#include "sim/object/CatalogStrings.h"
#include "sim/object/MissingStringReport.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectFileProblem.h"

namespace {

constexpr uint32_t kCatalogTextsType = TypeCode("CATS");
// The catalogue's texts are two NUL-ended texts: two bytes when both are empty.
constexpr int32_t kEmptyCatalogTexts = 2;
// A wave name is one NUL-ended text: one byte when it is empty.
constexpr int32_t kEmptyWaveName = 1;

// Hands `look` the resource and gives it back, unless someone else already holds it.
void LookAt(iResFile* file, uint32_t type, int16_t id, const std::function<void(MacHandle*)>& look) {
    // This must be asked before the fetch: GetResource loads the resource, after which the answer
    // would no longer tell whether another reader had it.
    const bool held = file->IsResourceLoaded(type, id) != 0;
    MacHandle* handle = file->GetResource(type, id, nullptr);
    if (handle == nullptr)
        return;
    look(handle);
    if (!held)
        (void)file->FreeResource(handle);  // only looked at
}

void CheckStringLists(iResFile* file) {
    const int16_t count = file->CountResources(StringSet::kStringSetType);
    // Resource indices start at 1, so a count of 3 reads 1, 2 and 3.
    for (int16_t index = 1; index <= count; ++index) {
        // Read once: the set takes the handle loaded here, which is given back after.
        const bool held = file->IsIndResourceLoaded(StringSet::kStringSetType, index) != 0;
        MacHandle* handle = file->GetIndResource(StringSet::kStringSetType, index, StringSetSwapProc);
        if (handle == nullptr)
            continue;
        // The walk goes by index, but the set is loaded and reported by id.
        int16_t id = 0;
        file->GetResourceID(handle, &id);
        StringSet set;
        // A set that fails to load is passed over here; only one that loads and names its damage
        // is reported.
        if (set.LoadType(file, id, StringSet::kStringSetType) == 0 && !set.GetDamage().empty())
            ReportDamagedStrings(file, id, set.GetDamage(), "the texts it lacks are not shown");
        if (!held)
            (void)file->FreeResource(handle);  // the set copied its strings out
    }
}

void CheckCatalogue(iResFile* file, const ObjectDefinitionData& definition, const std::string& shownName) {
    const std::string object = ObjectFileText(file);
    // An id of 0 means the definition names no catalogue texts, so there is nothing to look at.
    if (const int16_t id = definition.GetWord(ObjectDefinitionData::kCatalogStringsId); id != 0) {
        // The lambda captures by reference, which holds because LookAt calls it before it returns.
        LookAt(file, kCatalogTextsType, id, [&](MacHandle* handle) {
            const std::string lost = "; the buy catalogue shows it as \"" + shownName + "\" with no description";
            // Zeroes are tested before the structure, so that wiped texts are said to be zeroed
            // rather than damaged.
            const std::string texts = object + ": its catalogue texts ('CATS' " + std::to_string(id) + ") are ";
            if (const int32_t size = ZeroedSize(handle, kEmptyCatalogTexts); size != 0)
                SayObjectFileProblemOnce(texts + "zeroed (their " + std::to_string(size) + " bytes are all 0)" + lost);
            else if (const std::string damage = CatalogStringsDamage(handle->data, GetHandleSize(handle));
                     !damage.empty())
                SayObjectFileProblemOnce(texts + "damaged (" + damage + ")" + lost);
        });
    }
    // One word of the definition serves both texts and icon: with 2000 there, the check reads
    // 'CATS' 2000 above and 'BMP_' 2000 here. The picture has an id of its own.
    const struct {
        ObjectDefinitionData::Offset offset;
        const char* what;
    } pictures[] = {{ObjectDefinitionData::kCatalogStringsId, "icon"},
                    {ObjectDefinitionData::kCatalogPictureId, "picture"}};
    for (const auto& picture : pictures) {
        const int16_t id = definition.GetWord(picture.offset);
        if (id == 0)
            continue;
        LookAt(file, kBMPResType, id, [&](MacHandle* handle) {
            const std::string named =
                object + ": its catalogue " + picture.what + " ('BMP_' " + std::to_string(id) + ") is ";
            const std::string lost = std::string("; the buy catalogue shows the default ") + picture.what;
            // The size is kept apart from the zero test because an empty bitmap gets its own
            // sentence, and ParseBMP is reached only with a size other than 0.
            const int32_t size = GetHandleSize(handle);
            JXBMPInfo info;
            if (ZeroedSize(handle, 0) != 0)
                SayObjectFileProblemOnce(named + "zeroed (its " + std::to_string(size) + " bytes are all 0)" + lost);
            else if (size == 0)
                SayObjectFileProblemOnce(named + "damaged (it is empty, 0 bytes)" + lost);
            else if (!ParseBMP(handle->data, static_cast<size_t>(size), &info))
                SayObjectFileProblemOnce(named + "damaged (its " + std::to_string(size) +
                                         " bytes are no whole uncompressed 8- or 24-bit BMP)" + lost);
        });
    }
}

void CheckSoundNames(iResFile* file) {
    const int16_t count = file->CountResources(kWaveFileStringType);
    for (int16_t index = 1; index <= count; ++index) {
        const bool held = file->IsIndResourceLoaded(kWaveFileStringType, index) != 0;
        MacHandle* handle = file->GetIndResource(kWaveFileStringType, index, nullptr);
        if (handle == nullptr)
            continue;
        int16_t id = 0;
        file->GetResourceID(handle, &id);
        const std::string named = ObjectFileText(file) + ": its sound name ('FWAV' " + std::to_string(id) + ") is ";
        const std::string lost = "; sound " + std::to_string(id) + " is not played";
        if (const int32_t size = ZeroedSize(handle, kEmptyWaveName); size != 0)
            SayObjectFileProblemOnce(named + "zeroed (its " + std::to_string(size) + " bytes are all 0)" + lost);
        else if (const std::string damage = WaveNameDamage(handle); !damage.empty())
            SayObjectFileProblemOnce(named + "damaged (" + damage + ")" + lost);
        if (!held)
            (void)file->FreeResource(handle);  // only looked at
    }
}

}  // namespace

void ReportDamagedObjectPresentation(iResFile* file, const ObjectDefinitionData& definition,
                                     const std::string& shownName) {
    // A definition without an open file has nothing to look at, and the checks below use the file
    // without testing it again.
    if (file == nullptr || !file->IsOpen())
        return;
    CheckStringLists(file);
    CheckCatalogue(file, definition, shownName);
    CheckSoundNames(file);
}
