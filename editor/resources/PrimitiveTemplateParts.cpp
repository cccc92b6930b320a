/*
 * Builds templates for the primitives' dialogs so that they share one width and one row of
 * buttons. The layout helpers make only their own controls and pass them to Primitive, which
 * appends the buttons and fixes the size.
 */
#include "editor/resources/PrimitiveTemplateParts.h"

namespace primitive_templates {

DialogTemplate Primitive(uint32_t id, const char* caption, int32_t height, std::vector<DialogControlTemplate> controls,
                         uint32_t defaultsId) {
    // The buttons start 32 above the bottom and are 24 high, leaving a margin of 8: a height of
    // 110 puts them at 78 to 102. A caller's own controls must end above that top.
    const int32_t top = height - 32;
    controls.push_back({K::DefaultButton, kControlOk, {kWidth - 250, top, kWidth - 172, top + 24}, "OK"});
    controls.push_back({K::Button, kControlCancel, {kWidth - 166, top, kWidth - 88, top + 24}, "Cancel"});
    // The id is a parameter because a dialog may need a different one for its Defaults button.
    controls.push_back({K::Button, defaultsId, {kWidth - 82, top, kWidth - 8, top + 24}, "Defaults"});
    return DialogTemplate{id, caption, kWidth, height, std::move(controls)};
}

DialogTemplate TextOnly(uint32_t id, const char* caption, const char* text) {
    // The text ends at 80, 8 above the buttons, which start at 120 - 32 = 88.
    return Primitive(id, caption, 120, {{K::Static, kControlStatic, {8, 8, kWidth - 8, 80}, text}});
}

DialogTemplate OneList(uint32_t id, const char* caption, const char* text, uint32_t listId, uint32_t defaultsId) {
    return Primitive(id, caption, 110,
                     {{K::Static, kControlStatic, {8, 8, kWidth - 8, 26}, text},
                      {K::DropDownList, listId, {8, 32, kWidth - 8, 54}, ""}},
                     defaultsId);
}

DialogTemplate TextAndNumber(uint32_t id, const char* caption, const char* text, uint32_t editId) {
    return Primitive(
        id, caption, 110,
        {{K::Static, kControlStatic, {8, 8, kWidth - 8, 44}, text}, {K::Edit, editId, {8, 48, 88, 70}, ""}});
}

DialogTemplate OwnerAndData(uint32_t id, const char* caption, const char* text, uint32_t ownerId, uint32_t dataId) {
    return Primitive(id, caption, 120,
                     {{K::Static, kControlStatic, {8, 8, kWidth - 8, 44}, text},
                      {K::DropDownList, ownerId, {8, 50, 240, 72}, ""},
                      {K::Edit, dataId, {248, 50, kWidth - 8, 72}, ""}});
}

}  // namespace primitive_templates
