// libFuzzer target: menus built from damaged menu resources. Bit 0 of the first byte marks the resources
// converted (no swap); the rest is one resource given under every menu type and id the reader asks for:
// 'MENU' 128 and 129 (so that hierarchical items can name each other and themselves), 'MBAR' 128, and
// the string sets 'MSTR' 130 and 'MBST' 131. The same bytes are also read as tag text.
#include <cstdint>
#include <cstring>

#include "resfile/fuzz/MemoryResFile.h"
#include "resfile/markup/MarkupAttributes.h"
#include "resfile/markup/PStringBuffer.h"
#include "resfile/menus/MenuResource.h"
#include "resfile/menus/MenuWrap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const bool converted = (data[0] & 1) != 0;
    const uint8_t* bytes = data + 1;
    const size_t length = size - 1;
    MemoryResFile file;
    file.fileName = "fuzz";
    file.Add(kMenuResType, 128, "", bytes, length, converted);
    file.Add(kMenuResType, 129, "", bytes, length, converted);
    file.Add(kMenuBarResType, 128, "", bytes, length, converted);
    file.Add(kMenuStringsResType, 130, "strings", bytes, length, converted);
    file.Add(kMenuBarStringsResType, 131, "bar strings", bytes, length, converted);
    {
        MenuWrap menu(&file, kMenuResType, 128, nullptr);
        MenuWrap bar(&file, kMenuBarResType, 128, nullptr);
        MenuWrap strings(&file, kMenuResType, 130, nullptr);
        MenuWrap barStrings(&file, kMenuBarResType, 131, nullptr);
        uint8_t text[256];
        for (int16_t command = 0; command <= menu.GetItemCount() + 1; ++command)
            menu.GetItemText(command, text);
    }
    MenuWrap::DeleteAll();

    uint8_t tag[256];
    tag[0] = static_cast<uint8_t>(length < 255 ? length : 255);
    std::memcpy(tag + 1, bytes, tag[0]);
    PStringBuffer source(tag);
    MarkupAttributes attributes;
    attributes.Parse(&source);
    int32_t number = 0;
    (void)attributes.GetIntValue("itemnum", &number);
    return 0;
}
