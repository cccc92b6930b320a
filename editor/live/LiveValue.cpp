/*
 * Turns a value named by object id, kind and index into text, and stores typed text back into it.
 * Init or InitRelationship records the three numbers; ToText and SetFromText then find the live
 * storage at each call. Both test the kinds in the same order: globals, which need no object, then
 * the 16-bit words found by Word, then motives, stack frame locals and relationships.
 */
#include "editor/live/LiveValue.h"

#include <cstdio>
#include <cstdlib>

#include "sim/house/House.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"

namespace {

// The buffer holds the longest list of numbers: four full-width ints with their commas take 47
// characters.
std::string Format(const char* format, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

}  // namespace

// A null object is recorded as id 0, which Object takes as no object. Whether the object is a
// person is tested only here, so later calls rely on the kind having become kNone.
void InspectorValue::Init(cXObject* object, int32_t kind, int32_t index) {
    mObjectId = object != nullptr ? object->GetId() : 0;
    mIndex = index;
    mKind = kind;
    if ((kind == kMotive || kind == kPersonData) && (object == nullptr || !object->IsPerson()))
        mKind = kNone;
}

// Packs the other object's id into the kind: id 25 becomes kind 1025, and the readers subtract
// kRelationshipBase to get 25 back.
void InspectorValue::InitRelationship(cXObject* object, int32_t otherId, int32_t variable) {
    mObjectId = object != nullptr ? object->GetId() : 0;
    mIndex = variable;
    mKind = kRelationshipBase + otherId;
}

cXObject* InspectorValue::Object() const {
    return gCurrentObjectModule != nullptr && mObjectId != 0 ? gCurrentObjectModule->GetObject(mObjectId) : nullptr;
}

bool InspectorValue::IsRelationship() const {
    return mKind >= kRelationshipBase && mKind <= kRelationshipBase + kMaxRelationshipOther;
}

// Checks the index of data, attribute and temporary words against their counts, and leaves the
// upper bound of person data to GetPersonDataCell. Null also stands for a kind that is not a word,
// so callers go on to test the other kinds.
int16_t* InspectorValue::Word() const {
    cXObject* object = Object();
    if (object == nullptr || mIndex < 0)
        return nullptr;
    switch (mKind) {
        case kData:
            return mIndex < cXObject::kDataCount ? &object->Data()[mIndex] : nullptr;
        case kAttribute:
            return mIndex < cXObject::kAttributeCount ? &object->Attributes()[mIndex] : nullptr;
        case kTemp:
            return mIndex < cXObject::kTempCount ? &object->Temps()[mIndex] : nullptr;
        case kPersonData:
            return object->GetPersonDataCell(static_cast<int16_t>(mIndex));
        default:
            return nullptr;
    }
}

std::string InspectorValue::ToText() const {
    if (mKind == kNone)
        return "???";
    // Handled before any object lookup, since a global is read from the simulator and its object
    // id plays no part.
    if (mKind == kGlobal)
        return gCurrentSimulator != nullptr ? Format("%d", gCurrentSimulator->GetGlobal(static_cast<int16_t>(mIndex)))
                                            : std::string();
    if (const int16_t* word = Word())
        return Format("%d", *word);
    cXObject* object = Object();
    if (object == nullptr)
        return std::string();
    if (mKind == kMotive) {
        const float* motive = object->GetMotiveCell(static_cast<int16_t>(mIndex));
        return motive != nullptr ? Format("%.3f", static_cast<double>(*motive)) : std::string();
    }
    if (mKind == kFrameLocals) {
        const TreeStackFrame* frame = object->GetFrame(mIndex);
        return frame != nullptr
                   ? Format("%d,%d,%d,%d", frame->locals[0], frame->locals[1], frame->locals[2], frame->locals[3])
                   : std::string();
    }
    if (IsRelationship())
        return Format("%d", object->Relationships().GetValue(mKind - kRelationshipBase, mIndex));
    return std::string();
}

void InspectorValue::SetFromText(const char* text) {
    if (text == nullptr || mKind == kNone)
        return;
    // Text without a leading number counts as 0 and is stored as such. Words and globals keep the
    // low 16 bits, so 70000 is stored as 4464.
    const int32_t number = std::atoi(text);
    if (mKind == kGlobal) {
        if (gCurrentSimulator != nullptr)
            gCurrentSimulator->SetGlobal(static_cast<int16_t>(mIndex), static_cast<int16_t>(number));
        return;
    }
    if (int16_t* word = Word()) {
        *word = static_cast<int16_t>(number);
        return;
    }
    cXObject* object = Object();
    if (object == nullptr)
        return;
    if (mKind == kMotive) {
        if (float* motive = object->GetMotiveCell(static_cast<int16_t>(mIndex)))
            *motive = static_cast<float>(std::atof(text));
    } else if (mKind == kFrameLocals) {
        TreeStackFrame* frame = object->GetFrame(mIndex);
        int values[kTreeLocalCount] = {0, 0, 0, 0};
        // "5,6" gives 2, so only the first two locals change. Empty text gives a negative count
        // and a missing frame gives 0; in both cases the loop below does not run.
        const int read =
            frame != nullptr ? std::sscanf(text, "%d,%d,%d,%d", &values[0], &values[1], &values[2], &values[3]) : 0;
        // The locals after the last number read keep their values.
        for (int i = 0; i < read; ++i)
            frame->locals[i] = static_cast<int16_t>(values[i]);
    } else if (IsRelationship()) {
        object->Relationships().SetValue(mKind - kRelationshipBase, mIndex, number);
    }
}
