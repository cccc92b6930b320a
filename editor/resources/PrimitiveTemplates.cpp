/*
 * Lists the operand dialogs of fifteen primitives, one entry for each. Five with layouts of their
 * own call Primitive directly, and the other ten use the shared helpers for plain text, one list,
 * a number, or an owner with its data. Either way Primitive adds the OK, Cancel and Defaults row,
 * so the entries here give only the controls above it. The first call builds the whole table, and
 * later calls return the same one.
 */
#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/PrimitiveTemplateParts.h"
#include "editor/resources/TemplateTables.h"

using primitive_templates::K;
using primitive_templates::kWidth;
using primitive_templates::OneList;
using primitive_templates::OwnerAndData;
using primitive_templates::Primitive;
using primitive_templates::TextAndNumber;
using primitive_templates::TextOnly;

// Ids are reused between these dialogs: kControlPrimStackVar serves Idle, Delta Move and Distance
// To, and kControlPrimLhsOwner serves both Expression and Update. A control id alone does not tell
// which primitive is being edited, so code handling one must also know the dialog.
const std::vector<DialogTemplate>& PrimitiveTemplates() {
    // The height passed to Primitive decides where the buttons go, so a new row needs a larger
    // height. Expression is 190 high, which puts the buttons at 158, 8 below its last row ending
    // at 150. Its RhsList and FlagList have the same rectangle, {248, 128, 372, 150}, so only one
    // of them can be shown at a time. In Idle the spin control starts 2 to the right of the
    // number's edit box and reaches 1 above and below it. Find Functional Object is the one entry
    // that passes kControlPrimDefaultsAlt, so its Defaults button answers to a different id from
    // the others.
    static const std::vector<DialogTemplate> templates = {
        Primitive(kDialogPrimIdle, "Edit \"Idle\" Primitive", 100,
                  {
                      {K::Static, kControlStatic, {8, 22, 150, 40}, "Decrement stack var #"},
                      {K::Edit, kControlPrimStackVar, {154, 20, 194, 42}, ""},
                      {K::Custom, kControlPrimSpin, {196, 19, 208, 43}, ""},
                      {K::Static, kControlStatic, {216, 22, 300, 40}, "until zero."},
                  }),
        OneList(kDialogPrimSearch, "Edit \"Search\" Primitive",
                "Call the global simulation function:", kControlPrimSearchCall),
        Primitive(kDialogPrimExpression, "Edit \"Expression\" Primitive", 190,
                  {
                      {K::Static, kControlStatic, {8, 8, 120, 24}, "LHS"},
                      {K::DropDownList, kControlPrimLhsOwner, {8, 28, 180, 50}, ""},
                      {K::Edit, kControlPrimLhsData, {188, 28, 240, 50}, ""},
                      {K::DropDownList, kControlPrimLhsList, {248, 28, 372, 50}, ""},
                      {K::Static, kControlStatic, {8, 58, 120, 74}, "Operator"},
                      {K::DropDownList, kControlPrimOperator, {8, 78, 180, 100}, ""},
                      {K::Static, kControlStatic, {8, 108, 120, 124}, "RHS"},
                      {K::DropDownList, kControlPrimRhsOwner, {8, 128, 180, 150}, ""},
                      {K::Edit, kControlPrimRhsData, {188, 128, 240, 150}, ""},
                      {K::DropDownList, kControlPrimRhsList, {248, 128, 372, 150}, ""},
                      {K::DropDownList, kControlPrimFlagList, {248, 128, 372, 150}, ""},
                  }),
        TextOnly(kDialogPrimGrab, "Edit \"Grab\" Primitive",
                 "Grab attempts to 'pick up' the stack object, putting it in the target object field. It fails "
                 "when the object cannot be held or something is held already."),
        TextOnly(kDialogPrimDrop, "Edit \"Drop\" Primitive",
                 "Drop attempts to place the target object on an adjacent tile, starting in front."),
        TextOnly(kDialogPrimStartSearch, "Edit \"Start Search\" Primitive",
                 "Start Search clears all the 'previously found' flags of all the objects. Searches that "
                 "follow find every object again."),
        Primitive(kDialogPrimUpdate, "Edit \"Update\" Primitive", 150,
                  {
                      {K::Static,
                       kControlStatic,
                       {8, 8, kWidth - 8, 40},
                       "Mark an object to be redrawn or have the lighting map of its room updated."},
                      {K::Static, kControlStatic, {8, 50, 60, 68}, "Update"},
                      {K::DropDownList, kControlPrimUpdateObject, {64, 48, 220, 70}, ""},
                      {K::DropDownList, kControlPrimLhsOwner, {228, 48, kWidth - 8, 70}, ""},
                  }),
        Primitive(kDialogPrimRandom, "Edit \"Random\" Primitive", 130,
                  {
                      {K::Static, kControlStatic, {8, 4, 120, 48}, "Generate a random number from 0 less than"},
                      {K::DropDownList, kControlPrimRangeOwner, {128, 12, 280, 34}, ""},
                      {K::Edit, kControlPrimRangeData, {288, 12, kWidth - 8, 34}, ""},
                      {K::Static, kControlStatic, {8, 52, 120, 70}, "Store the result in"},
                      {K::DropDownList, kControlPrimResultOwner, {128, 50, 280, 72}, ""},
                      {K::Edit, kControlPrimResultData, {288, 50, kWidth - 8, 72}, ""},
                  }),
        TextAndNumber(kDialogPrimDeltaMove, "Edit \"Delta Move\" Primitive",
                      "Move for fractional tiles specified in temp field #", kControlPrimStackVar),
        OneList(kDialogPrimAnimate, "Edit \"Animate\" Primitive", "Play animation:", kControlPrimAnimation),
        TextAndNumber(kDialogPrimDistanceTo, "Edit \"Distance To\" Primitive",
                      "Find the distance to the stack object and put the result in temp #", kControlPrimStackVar),
        OwnerAndData(kDialogPrimDirectionTo, "Edit \"Direction To\" Primitive",
                     "Get the direction to the stack object and store result in:", kControlPrimResultOwner,
                     kControlPrimResultData),
        Primitive(
            kDialogPrimPushAction, "Edit \"Push Action\" Primitive", 140,
            {
                {K::Static, kControlStatic, {8, 8, kWidth - 8, 26}, "Push action onto stack object tree queue."},
                {K::Static, kControlStatic, {8, 34, 300, 64}, "Use interaction table of object stored in stack var:"},
                {K::Edit, kControlPrimPushStackVar, {308, 36, kWidth - 8, 58}, ""},
                {K::Static, kControlStatic, {8, 72, 300, 90}, "Push interaction number:"},
                {K::Edit, kControlPrimPushInteraction, {308, 70, kWidth - 8, 92}, ""},
            }),
        OneList(kDialogPrimFindFunctional, "Edit \"Find Functional Object\" Primitive",
                "Find the best object for performing function:", kControlPrimFunction, kControlPrimDefaultsAlt),
        OwnerAndData(kDialogPrimBreak, "Edit \"Break\" Primitive",
                     "Cause a break in the tree when tracing, if the following value is non-zero:",
                     kControlPrimBreakOwner, kControlPrimBreakData),
    };
    // The reference is to the static table, so calling this again costs no rebuilding, and entries
    // keep their addresses between calls.
    return templates;
}
