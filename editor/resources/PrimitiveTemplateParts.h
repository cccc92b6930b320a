// The parts the primitive dialogs' templates are made of: the frame with OK, Cancel and Defaults at the
// bottom, and the few layouts several primitives share.
#pragma once

#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"

namespace primitive_templates {

using K = DialogControlKind;
constexpr int32_t kWidth = 380;

// A primitive's dialog: its own controls above a row of OK, Cancel and Defaults at the bottom.
DialogTemplate Primitive(uint32_t id, const char* caption, int32_t height, std::vector<DialogControlTemplate> controls,
                         uint32_t defaultsId = kControlPrimDefaults);
// A primitive without operands: a paragraph saying what it does.
DialogTemplate TextOnly(uint32_t id, const char* caption, const char* text);
// One line of text above one list.
DialogTemplate OneList(uint32_t id, const char* caption, const char* text, uint32_t listId,
                       uint32_t defaultsId = kControlPrimDefaults);
// One line of text and a number beside it.
DialogTemplate TextAndNumber(uint32_t id, const char* caption, const char* text, uint32_t editId);
// A text, then an operand source and its data.
DialogTemplate OwnerAndData(uint32_t id, const char* caption, const char* text, uint32_t ownerId, uint32_t dataId);

}  // namespace primitive_templates
