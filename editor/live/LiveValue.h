// One simulation value shown and changed as text by the inspector windows and the tracer: a word of an
// object, a person's motive or data word, the locals of a stack frame, a simulation global, or one
// relationship variable toward another object.
#pragma once

#include <cstdint>
#include <string>

class cXObject;

class InspectorValue {
public:
    enum Kind : int32_t {
        kData = 0,         // object data word, "%d"
        kAttribute = 1,    // object attribute word
        kTemp = 2,         // object temporary word
        kMotive = 3,       // a person's motive, "%.3f"
        kPersonData = 4,   // a person's data word
        kFrameLocals = 5,  // the four locals of stack frame `index`, "%d,%d,%d,%d"
        kGlobal = 6,       // simulation global `index`
        kNone = 7,         // a person's value asked of an object that is not one: "???"
        // 1000 + other id: relationship variable `index` toward the other object.
        kRelationshipBase = 1000,
    };
    static constexpr int32_t kMaxRelationshipOther = 100000;

    // Kinds 3 and 4 become kNone when the object is not a person.
    void Init(cXObject* object, int32_t kind, int32_t index);
    void InitRelationship(cXObject* object, int32_t otherId, int32_t variable);

    // The value's text; empty for an unknown kind, and for an object that no longer exists.
    std::string ToText() const;
    // Parses by kind and stores; ignored where ToText shows nothing or "???".
    void SetFromText(const char* text);

    int32_t GetKind() const { return mKind; }
    int32_t GetIndex() const { return mIndex; }
    int16_t GetObjectId() const { return mObjectId; }

private:
    // Held by id and looked up in the current house's object module at each use, so a cell whose object
    // was deleted while it was shown reads nothing rather than freed memory.
    cXObject* Object() const;
    // The word the kind names (kinds 0, 1, 2, 4); null when out of range or without the object.
    int16_t* Word() const;
    bool IsRelationship() const;

    int16_t mObjectId = 0;
    int32_t mIndex = 0;
    int32_t mKind = -1;
};
