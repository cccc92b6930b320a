/*
 * Lays out a face, and a bar where a relationship exists, for each other house member with a
 * person, in rows from the top left.
 */
#include "game/panels/cWinPersonRelationships.h"

#include "anim/person/cXPerson.h"
#include "framework/gfx/cJXBMP.h"
#include "game/panels/CPState.h"
#include "game/panels/PeopleRoster.h"

namespace {

constexpr int32_t kFaceFrames = 5;
constexpr int32_t kFirstX = 12;
constexpr int32_t kFirstY = 30;
constexpr int32_t kStep = 52;
constexpr int32_t kRowEnd = 180;
// The friendship bar under a face, within the rows' step.
constexpr int32_t kBarGap = 1;
constexpr int32_t kBarHeight = 3;

}  // namespace

void cWinPersonRelationships::ListMarks(std::vector<GraphMark>& marks) const {
    if (mState == nullptr)
        return;
    const int32_t r = mState->GetRosterPerson();
    cXPerson* person = FindRosterPerson(r);
    const int32_t count = HouseMemberCount();
    if (person == nullptr || count <= 1)
        return;
    int32_t x = kFirstX;
    int32_t y = kFirstY;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t m = HouseMember(i);
        // The selected person and members without a person are skipped before x moves on, so they
        // leave no gap.
        cXPerson* other = m != r ? FindRosterPerson(m) : nullptr;
        if (other == nullptr)
            continue;
        cJXBMP* faces = GetRosterImage3(m);
        if (faces != nullptr) {
            const int32_t w = faces->GetWidth() / kFaceFrames;
            // The value is read only when an entry exists; otherwise FaceFrame gives the neutral
            // face and no bar is added.
            const bool has = person->Relationships().GetCount(other->GetId()) > 0;
            const int32_t frame = FaceFrame(has, has ? person->Relationships().GetValue(other->GetId(), 0) : 0);
            marks.push_back(GraphMark{GraphMark::Kind::kFace, x, y, x + w, y + faces->GetHeight(), frame, faces});
            // The friendship itself, from -100 to 100, in a bar under the face: five faces tell it only
            // roughly.
            if (has) {
                const int32_t top = y + faces->GetHeight() + kBarGap;
                marks.push_back(GraphMark{GraphMark::Kind::kSignedBar, x, top, x + w, top + kBarHeight,
                                          person->Relationships().GetValue(other->GetId(), 0), nullptr});
            }
        }
        // Wraps when another cell would end past the row: x goes 12, 64, 116, and at 116 the sum
        // 116 + 104 = 220 exceeds 180, so the fourth face starts the next row.
        if (x + 2 * kStep > kRowEnd) {
            x = kFirstX;
            y += kStep;
        } else {
            x += kStep;
        }
    }
}
