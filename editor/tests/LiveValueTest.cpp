// The inspector value cell by kind: the text it shows and what typing stores, a person's values asked of
// an object that is not one, stack-frame locals set in part, relationship variables, and an object
// deleted while its cell is shown.
#include "editor/live/LiveValue.h"

#include "editor/tests/LiveObjectFixture.h"
#include "sim/tests/TreeFixtures.h"
#include "sim/tree/Behavior.h"

namespace {

class InspectorValueTest : public InspectorTest {};

TEST_F(InspectorValueTest, EachKindShowsItsValueAndStoresWhatIsTyped) {
    cXObject* lamp = Add("Lamp");
    cXPerson* ada = AddPerson("Ada");
    lamp->Data()[3] = -5;
    lamp->Attributes()[1] = 17;
    lamp->Temps()[7] = 3;
    ada->SetMotive(2, 12.5f);
    *ada->GetPersonDataCell(10) = 64;
    simulator.SetGlobal(20, 7);
    lamp->Relationships().Ensure(ada->GetId(), 3);
    lamp->Relationships().SetValue(ada->GetId(), 2, -40);
    struct Case {
        cXObject* object;
        int32_t kind;
        int32_t index;
        const char* shown;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {lamp, InspectorValue::kData, 3, "-5", "42abc", "42"},
        {lamp, InspectorValue::kData, 4, "0", "not a number", "0"},
        {lamp, InspectorValue::kData, 5, "0", "70000", "4464"},  // the low 16 bits
        {lamp, InspectorValue::kAttribute, 1, "17", "-3", "-3"},
        {lamp, InspectorValue::kTemp, 7, "3", "9", "9"},
        {ada, InspectorValue::kMotive, 2, "12.500", "-3.25", "-3.250"},
        {ada, InspectorValue::kPersonData, 10, "64", "65", "65"},
        {lamp, InspectorValue::kMotive, 2, "???", "5", "???"},
        {lamp, InspectorValue::kPersonData, 0, "???", "5", "???"},
        {nullptr, InspectorValue::kGlobal, 20, "7", "99", "99"},
        {lamp, InspectorValue::kRelationshipBase + ada->GetId(), 2, "-40", "x", "0"},
        {lamp, InspectorValue::kRelationshipBase + ada->GetId(), 1, "0", "12", "12"},
        {lamp, 999, 0, "", "5", ""},                                       // no such kind
        {lamp, InspectorValue::kData, cXObject::kDataCount, "", "5", ""},  // past the words
    };
    for (const Case& c : cases) {
        InspectorValue cell;
        cell.Init(c.object, c.kind, c.index);
        EXPECT_EQ(cell.ToText(), c.shown) << c.kind << " " << c.index;
        cell.SetFromText(c.typed);
        EXPECT_EQ(cell.ToText(), c.after) << c.kind << " " << c.index;
    }
    EXPECT_EQ(simulator.GetGlobal(20), 99);
    EXPECT_FLOAT_EQ(ada->GetMotive(2), -3.25f);
    // The relationship cell made for it names the other object in its kind.
    InspectorValue relationship;
    relationship.InitRelationship(lamp, ada->GetId(), 1);
    EXPECT_EQ(relationship.GetKind(), InspectorValue::kRelationshipBase + ada->GetId());
    EXPECT_EQ(relationship.ToText(), "12");
}

TEST_F(InspectorValueTest, StackFrameLocalsTakeTheNumbersTypedAndKeepTheRest) {
    TempFolder folder;
    TreeFile global(folder, "global.iff");
    global.Put({256, 0, {{0, 0, 0, {2}}}, "Idle"});
    Behavior behavior(nullptr, &global.file, nullptr);
    cXObject* lamp = Add("Lamp");
    const int16_t locals[4] = {1, 2, 3, 4};
    ASSERT_TRUE(lamp->PushCall(&behavior, locals, 256));
    const int32_t top = lamp->GetStackSize() - 1;
    InspectorValue cell;
    cell.Init(lamp, InspectorValue::kFrameLocals, top);
    EXPECT_EQ(cell.ToText(), "1,2,3,4");
    cell.SetFromText("5,6");
    EXPECT_EQ(cell.ToText(), "5,6,3,4");
    cell.SetFromText("70000,-1,7,8,9");
    EXPECT_EQ(cell.ToText(), "4464,-1,7,8");
    cell.SetFromText("");
    EXPECT_EQ(cell.ToText(), "4464,-1,7,8");
    // A frame that does not exist shows nothing and takes nothing.
    InspectorValue missing;
    missing.Init(lamp, InspectorValue::kFrameLocals, top + 5);
    EXPECT_EQ(missing.ToText(), "");
    missing.SetFromText("1,2");
}

TEST_F(InspectorValueTest, AnObjectDeletedWhileShownShowsNothingAndTakesNothing) {
    cXObject* lamp = Add("Lamp");
    lamp->Data()[3] = 8;
    InspectorValue cell;
    cell.Init(lamp, InspectorValue::kData, 3);
    InspectorValue relationship;
    relationship.InitRelationship(lamp, 5, 0);
    module.DeleteObject(lamp->GetId());
    // The cells hold the id only: nothing of the freed object is read or written.
    EXPECT_EQ(cell.ToText(), "");
    cell.SetFromText("4");
    EXPECT_EQ(relationship.ToText(), "");
    relationship.SetFromText("4");
    // A new object under the same id is the one shown then.
    cXObject* next = Add("Chair");
    ASSERT_EQ(next->GetId(), cell.GetObjectId());
    EXPECT_EQ(cell.ToText(), "0");
}

}  // namespace
