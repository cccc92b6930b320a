/*
 * Drives the figure of one person: it builds a Character3D from the strings of the person's
 * definition, plays skills on it and poses it at the person's place. Skills run as practices held
 * in four slots (main, fading, carry, posture). StartSkill first retires what its slot holds
 * through StopPracticeSlot, which fades it out, so the two share the fading slot. motionState
 * decides whether Animate may begin, and animationTime stamps starts, fades and poses, so TakeTime
 * has to run before them. Animate is called again and again for one animation and reports its
 * events one at a time.
 */
#include "anim/animator/TAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "anim/animator/AnimationSystem.h"
#include "anim/animator/MotionRules.h"
#include "anim/animator/TAnimatorInternals.h"
#include "anim/characters/Character3D.h"
#include "anim/characters/CharacterData.h"
#include "anim/characters/ReachTarget.h"
#include "anim/characters/Suit.h"
#include "anim/characters/SuitInstance.h"
#include "anim/person/cXPerson.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skills/Motion.h"
#include "anim/skills/Practice.h"
#include "anim/skills/Skill.h"
#include "framework/platform/DebugStringStream.h"
#include "framework/platform/Joystick.h"
#include "framework/platform/LoadProblem.h"
#include "host/ShownName.h"
#include "resfile/base/MathConstants.h"
#include "resfile/base/StringSet.h"
#include "resfile/timing/CycleStopwatch.h"
#include "sim/house/cSimulator.h"
#include "sim/object/ObjectDefinition.h"
#include "sim/object/ObjectDefinitionData.h"
#include "sim/object/ObjectDrawContext.h"
#include "sim/object/ObjectModule.h"
#include "sim/object/cXObject.h"
#include "sim/route/RoutePath.h"
#include "sim/save/ReconStream.h"
#include "sim/tree/AnimationNameTable.h"
#include "sim/tree/PrimitiveErrors.h"
#include "sim/tree/TreeSim.h"
#include "sim/world/SceneScale.h"
#include "sim/world/cFixedWorld.h"

// The motion formulas count x along the world's v axis and y along its h axis: heading 0 moves toward
// -v (north), 2 toward +h (east). Positions and route points are saved h (y) first.

namespace {

// The height of a world elevation step in scene units: 3 / (2 sqrt 6).
constexpr float kElevationScale = kHeightTo3D * kSceneUnitsPerTile;
// Carrying is shown by this loop on the carry layer.
constexpr const char* kCarryLoop = "biped-ed-rarm-carry-loop";
// Person data word read by Animate when an animation starts: zero there hides the carry loop for
// that animation, any other value lets it show.
constexpr int16_t kDataCarrySuppressed = 19;
// StopPracticeSlot raises a priority by one for the fade, so a posture practice fades at -9 and a
// carry practice at 11; the wide gaps keep both on their side of 0.
constexpr int32_t kPostureLayerPriority = -10;
constexpr int32_t kCarryLayerPriority = 10;
// The fallback of a failed posture start.
constexpr int16_t kBodyStringCount = 12;

// Does not return, so Animate can use a local index or stack object right after its check.
[[noreturn]] void Raise(int16_t code) {
    throw TreeError{code};
}

std::string DefinitionName(cXObject* object) {
    ObjectDefinition* definition = object != nullptr ? object->GetDefinition() : nullptr;
    if (definition == nullptr) {
        return "UNKNOWN";
    }
    // The name is length-prefixed: byte 0 holds the count and the characters start at byte 1, so
    // the length is passed instead of relying on a terminator.
    return std::string(reinterpret_cast<const char*>(definition->name + 1), definition->name[0]);
}

// A layer's skill plays on in a loop, above or below the main one by its priority.
void LoopOnLayer(Practice* practice, int32_t priority) {
    practice->repeatMode = kRepeatLoop;
    practice->SetPriority(priority);
}

const char* SkillName(const Practice* practice) {
    return practice != nullptr && practice->GetSkill() != nullptr ? practice->GetSkill()->GetName().c_str() : "UNKNOWN";
}

}  // namespace

using animator_internals::SimulatorOf;
using animator_internals::Tiny;

// One table serves every animator. SetupCharacter fills it while it is still empty, and StartReach
// reads it.
AnimationNameTable& TAnimator::ReachTable() {
    static AnimationNameTable table;
    return table;
}

TAnimator::TAnimator() = default;

TAnimator::~TAnimator() {
    ReleaseCharacter();
}

// Hands out addresses so that callers can clear the members themselves. Main has to come before
// fading: stopping main moves its practice into the fading slot, and the loop in Reset then
// reaches it there and marks it for removal.
std::array<Practice**, 4> TAnimator::Slots() {
    return {&mainPractice, &fadingPractice, &carryPractice, &posturePractice};
}

// Stops the practices at once, without a fade, while the character that runs them still exists.
// The reach targets it created are dropped before it too. outfitIndex goes to -1 so that the next
// ChangeOutfit dresses even outfit 0.
void TAnimator::ReleaseCharacter() {
    if (character != nullptr) {
        for (Practice** slot : Slots()) {
            if (*slot != nullptr) {
                character->StopPractice(*slot);
            }
        }
    }
    mainPractice = fadingPractice = carryPractice = posturePractice = nullptr;
    wornOutfit = nullptr;
    outfitIndex = -1;
    outfitCountdown = -1;
    ClearAnchor();
    reachTargets[0].reset();
    reachTargets[1].reset();
    character.reset();
}

int16_t* TAnimator::PersonCell(int16_t word) const {
    return person_ != nullptr ? person_->GetPersonDataCell(word) : nullptr;
}

// 1 means sitting and 2 lying; other values are treated as standing, including the 0 given when
// there is no person.
int16_t TAnimator::Posture() const {
    const int16_t* cell = PersonCell(kPersonPosture);
    return cell != nullptr ? *cell : 0;
}

void TAnimator::TakeTime() {
    cSimulator* simulator = SimulatorOf(person_);
    if (simulator != nullptr) {
        // Wraps after about 25 days of ticks rather than overflowing.
        const int64_t ms = static_cast<int64_t>(simulator->GetTickCount()) * simulator->GetTickLength();
        // Keeping the low 31 bits makes the time start again at 0 after 2147483647 and never go
        // negative. The product is formed in 64 bits so that it cannot overflow first.
        animationTime = static_cast<int32_t>(ms & INT32_MAX);
    }
}

const char* TAnimator::EntryName(int16_t entry) const {
    ObjectDefinition* definition = person_ != nullptr ? person_->GetDefinition() : nullptr;
    return definition != nullptr && definition->animationNames != nullptr ? definition->animationNames->GetName(entry)
                                                                          : nullptr;
}

// Null for a missing name, store or skill. StartSkill accepts that null, but still empties its
// slot.
Skill* TAnimator::EntrySkill(int16_t entry) const {
    const char* name = EntryName(entry);
    CharacterData* data = GetCharacterData();
    return name != nullptr && data != nullptr ? data->FindSkill(name) : nullptr;
}

void TAnimator::ReportMissingCharacter(CharacterData* data, const char* skeletonName, const char* suitName) const {
    // A store that failed to load said so already: what it lacks since is that failure's consequence.
    if (data == nullptr || data->HadProblems()) {
        return;
    }
    ObjectDefinition* definition = person_ != nullptr ? person_->GetDefinition() : nullptr;
    uint8_t name[256] = {0};
    // GetName fills a length-prefixed buffer and answers 0 on success; without a name the report
    // simply leaves the object file out.
    const bool named = definition != nullptr && definition->GetObjectFile() != nullptr &&
                       definition->GetObjectFile()->GetName(name) == 0;
    const std::string file =
        named
            ? "object file \"" + host::ShownName(std::string(reinterpret_cast<const char*>(name + 1), name[0])) + "\": "
            : "";
    const std::string where = "in no character file on \"" + GetAnimationSearchText() + "\"";
    // A missing skeleton hides a missing suit: the suit is looked up only when the skeleton was
    // found or not named. The key prefixes keep a skeleton and a suit of the same name apart.
    if (skeletonName != nullptr && data->FindSkeleton(skeletonName) == nullptr) {
        if (data->FirstTimeNoted(std::string("skeleton|") + skeletonName)) {
            ReportLoadProblem(file + "the person's skeleton \"" + skeletonName + "\" is " + where +
                              "; whoever is made of it is neither drawn nor animated");
        }
    } else if (suitName != nullptr && data->FindSuit(suitName) == nullptr &&
               data->FirstTimeNoted(std::string("suit|") + suitName)) {
        ReportLoadProblem(file + "the person's suit \"" + suitName + "\" is " + where +
                          "; whoever wears it is drawn without it");
    }
}

int32_t TAnimator::SetupCharacter(cXObject* person) {
    // A second set-up builds the figure anew.
    ReleaseCharacter();
    // Must precede TakeTime and EntrySkill, which reach the simulator and the animation names
    // through person_.
    person_ = person;
    route.clear();
    TakeTime();
    CharacterData* data = GetCharacterData();
    ObjectDefinition* definition = person != nullptr ? person->GetDefinition() : nullptr;
    StringSet body;
    if (definition != nullptr && definition->GetObjectFile() != nullptr) {
        const int16_t id = definition->GetData().GetWord(ObjectDefinitionData::kBodyStringsId);
        // A load that fails may have left strings behind, so the set is replaced by an empty one
        // and every later lookup finds nothing.
        if (id != 0 && body.Load(definition->GetObjectFile(), id) != 0) {
            body = StringSet();
        }
    }
    // Turns an empty string into null, so the tests below treat absent and empty alike. The
    // pointers lead into body and are good only inside this method.
    auto text = [&body](int16_t index) -> const char* {
        const char* s = body.GetStringPtr(index);
        return s != nullptr && s[0] != 0 ? s : nullptr;
    };
    if (data != nullptr && text(1) != nullptr) {
        character = std::make_unique<Character3D>();
        character->Init(data, GetAnimationDevice(), text(1), text(2), nullptr);
        // The third string names a suit worn over the second. Its instance is not kept in
        // wornOutfit, so ChangeOutfit leaves it on when it undresses the figure.
        if (Suit* extra = text(3) != nullptr ? data->FindSuit(text(3)) : nullptr) {
            if (character->GetSkeleton() != nullptr) {
                character->GetSkeleton()->Dress(extra);
            }
        }
        character->owner = this;
        ReportMissingCharacter(data, text(1), text(2));
        // A figure without a skeleton is dropped, which keeps the rule that a non-null character
        // has one; StartSkill uses the skeleton without a test.
        if (character->GetSkeleton() == nullptr) {
            character.reset();
        }
    }
    // While the table stays empty, each later set-up tries the load again.
    if (ReachTable().GetCount() == 0 && definition != nullptr) {
        ReachTable().Load(definition->GetBehavior(), 250);
    }
    auto distance = [this](int16_t entry) {
        Skill* skill = EntrySkill(entry);
        return skill != nullptr ? skill->distance : 0.0f;
    };
    // World units, like the three half strides below. A missing skill counts as distance 0; a loop
    // of distance 4 is kept as 2 * kWorldUnitsPerSceneUnit.
    walkStartDistance = distance(kEntryWalkStart) * kWorldUnitsPerSceneUnit;
    walkLoopHalf = distance(kEntryWalkLoop) * 0.5f * kWorldUnitsPerSceneUnit;
    slowWalkHalf = distance(kEntrySlowWalk) * 0.5f * kWorldUnitsPerSceneUnit;
    finalStepHalf = distance(kEntryFinalStep) * 0.5f * kWorldUnitsPerSceneUnit;
    motionState = kStateStanding;

    Reset();
    SetSpeedFactor(0.0f);
    if (character != nullptr) {
        // Strings 6 and 7 describe target 0, strings 4 and 5 target 1. The first of each pair is
        // passed as "" when absent, the second as null.
        reachTargets[0] = character->CreateReachTarget(text(6) != nullptr ? text(6) : "", text(7));
        reachTargets[1] = character->CreateReachTarget(text(4) != nullptr ? text(4) : "", text(5));
        for (int16_t i = 0; i < kOutfitCount; ++i) {
            // Outfits 0 to 4 come from strings 8 to 12, so index 3 takes string 11. With a shorter
            // set, or past index 4, the outfit stays null and ChangeOutfit ignores it.
            const char* name = i < 5 && body.Count() >= kBodyStringCount ? text(static_cast<int16_t>(8 + i)) : nullptr;
            outfits[i] = name != nullptr && data != nullptr ? data->FindSuit(name) : nullptr;
        }
        ChangeOutfit(0, -1);
        // A first pose only: Reset left lastPosture at -1, so the next UpdatePostureLayer sees
        // postures 0, 1 and 2 as changed and starts the fitting base.
        StartSkill(&posturePractice, EntrySkill(kEntryStandBase), false);
        // Started and stopped at once: the main slot ends up empty with mainEntry -1, and if fades
        // take time the loop is left in the fading slot.
        StartAnimationEntry(kEntryWalkLoop, kRepeatHold);
        StopMainAnimation();
    }
    return 1;
}

void TAnimator::ClearAnchor() {
    anchorState = 0;
    anchorBone = nullptr;
}

void TAnimator::Reset() {
    InvalidatePosition();
    routeIndex = -1;
    // Matches none of the known postures, so the next UpdatePostureLayer starts its base skill
    // afresh.
    lastPosture = -1;
    walkInProgress = 0;
    walkEndsInStride = false;
    arrivedInStride = false;
    ClearAnchor();
    if (walkingState != kNotWalking) {
        StopWalk();
    }
    for (Practice** slot : Slots()) {
        StopPracticeSlot(slot);
    }
    mainEntry = -1;
    carryMode = -1;
    animating = 0;
    eventCount = 0;
    EmptyEventRing();
}

// kUnknown marks each value to be read again from the person; UpdatePlacement fills in just the
// ones that carry it.
void TAnimator::InvalidatePosition() {
    h = kUnknown;
    v = kUnknown;
    direction = kUnknown;
}

void TAnimator::PlacedElsewhere() {
    InvalidatePosition();
    // Where the last walk or turn was headed is stale too: the person was put somewhere else (snapped
    // into a seat), and the figure, still heading there, would step or turn back out of it.
    targetH = kUnknown;
    targetV = kUnknown;
    targetDirection = kUnknown;
    // A turn in progress would go on toward the old heading. Other states are left as they are.
    if (motionState == kStateTurning) {
        StopMainAnimation();
        motionState = kStateStanding;
    }
}

// Dropping the figure's own position first makes UpdatePlacement take the person's, so the pose
// lands where the simulation says the person is.
void TAnimator::SyncToPerson() {
    InvalidatePosition();
    PoseCharacter();
}

// Skill starts.

namespace {

// Whether the skill's first root position lies more than a scene unit from the rest position of the
// skeleton's root: the skill poses the person away from where it stands (lying along a bed).
bool PosesAwayFromTheOrigin(const Character3D& character, Skill* skill) {
    // The character's own skeleton is moved by its practices, so the rest position is taken from
    // the store's skeleton of the same name.
    const Skeleton* copy = character.GetSkeleton();
    CharacterData* data = GetCharacterData();
    Skeleton* rest = copy != nullptr && data != nullptr ? data->FindSkeleton(copy->GetName()) : nullptr;
    Bone* rootBone = rest != nullptr ? rest->FindBone("ROOT") : nullptr;
    Motion* rootMotion = skill != nullptr ? skill->FindMotion("ROOT") : nullptr;
    // A negative translationOffset means the root has no translation track, and GetTranslation(0)
    // needs loaded frames; either case counts as staying in place.
    if (rootBone == nullptr || rootMotion == nullptr || rootMotion->translationOffset < 0 || !skill->HasFrames()) {
        return false;
    }
    const Vector3& first = rootMotion->GetTranslation(0);
    const float dx = first.x - rootBone->translation.x;
    const float dy = first.y - rootBone->translation.y;
    const float dz = first.z - rootBone->translation.z;
    // Compares the squared length with 1 squared: an offset of (0.6, 0, 0.9) gives 1.17 and counts
    // as away, (0.6, 0, 0.7) gives 0.85 and does not.
    return dx * dx + dy * dy + dz * dz > 1.0f;
}

}  // namespace

// Replaces what the slot plays. The old practice is stopped even when the new one cannot start, so
// on false the slot is empty; on true it holds a practice that plays once and holds, and callers
// set looping and priority afterwards.
bool TAnimator::StartSkill(Practice** slot, Skill* skill, bool reverse) {
    // Read before the slot is stopped, because stopping clears the slot, may release the practice
    // and may change its root mode.
    const Practice* previous = *slot != nullptr ? *slot : fadingPractice;
    const bool previousIgnoredRoot = previous != nullptr && previous->rootTranslationMode == kRootMotionIgnored;
    // Used below only as a null test: after the stop the practice may be gone.
    Practice* old = *slot;
    StopPracticeSlot(slot);
    if (skill == nullptr || character == nullptr) {
        return false;
    }
    const float scale = reverse ? -1.0f : 1.0f;
    const float weight = 1.0f;
    Practice* practice = character->StartPractice(skill, 1, &scale, &weight, static_cast<float>(animationTime));
    if (practice == nullptr) {
        return false;
    }
    // When the predecessor ignored its root there is no root pose to blend from, so the new skill
    // sets the root outright.
    int32_t mode = previousIgnoredRoot ? kRootMotionAssigned : kRootMotionBlended;
    if (slot == &mainPractice) {
        Motion* rootMotion = skill->FindMotion("ROOT");
        Bone* rootBone = character->GetSkeleton()->FindBone("ROOT");
        if (rootMotion != nullptr && rootBone != nullptr && rootMotion->translationOffset >= 0 && skill->HasFrames()) {
            // Without its frames (the skill said which file and why) the skill moves no bone.
            // The root's translation as the practices leave it, worked out without moving the bones.
            const Vector3 root = character->GetSkeleton()->GetMovedTranslation(*rootBone);
            const Vector3& first = rootMotion->GetTranslation(0);
            const float dx = first.x - root.x;
            const float dy = first.y - root.y;
            const float dz = first.z - root.z;
            if (dx * dx + dy * dy + dz * dz > 1.0f) {
                // The skill carries the person away from its origin.
                Practice* before = old != nullptr ? fadingPractice : nullptr;
                if (before != nullptr) {
                    // Otherwise the fading skill would still pull the root toward its own place
                    // while the new one puts it more than a scene unit away.
                    before->rootTranslationMode = kRootMotionIgnored;
                }
                mode = kRootMotionAssigned;
            }
        }
    }
    if (reverse) {
        // With scale -1 the skill runs from its end toward its start, so it has to begin at phase
        // 1.
        practice->phase = 1.0f;
    }
    practice->repeatMode = kRepeatHold;
    practice->rootTranslationMode = mode;
    practice->rootRotationMode = mode;
    *slot = practice;
    return true;
}

// Unlike StartSkill with a null skill, an unknown name leaves the slot untouched and its practice
// playing.
bool TAnimator::StartSkillByName(Practice** slot, const char* name, bool reverse) {
    CharacterData* data = GetCharacterData();
    Skill* skill = name != nullptr && data != nullptr ? data->FindSkill(name) : nullptr;
    return skill != nullptr && StartSkill(slot, skill, reverse);
}

void TAnimator::StartAnimationEntry(int16_t entry, int32_t repeat) {
    // The same entry is not restarted, even when it has finished, and its repeat mode stays as it
    // was. Code that fills the main slot in other ways sets mainEntry to -1 so that this test
    // cannot mistake its practice for an entry.
    if (mainEntry == entry && mainPractice != nullptr) {
        return;
    }
    if (StartSkill(&mainPractice, EntrySkill(entry), false)) {
        mainPractice->repeatMode = repeat;
        mainEntry = entry;
    } else {
        mainEntry = -1;
    }
}

void TAnimator::StopMainAnimation() {
    StopPracticeSlot(&mainPractice);
    mainEntry = -1;
}

// Empties the slot and lets its practice fade out. A practice leaving the main slot stays
// reachable as fadingPractice; one leaving another slot is forgotten here and marked for removal
// at the end of its fade.
void TAnimator::StopPracticeSlot(Practice** slot) {
    Practice* practice = *slot;
    if (practice == nullptr) {
        return;
    }
    *slot = nullptr;
    if (character == nullptr) {
        return;
    }
    if (kFadeTime == 0) {
        character->StopPractice(practice);
        return;
    }
    // One step higher than before, so the fading practice lies over a successor of the same
    // priority and uncovers it as its weight falls.
    practice->SetPriority(practice->priority + 1);
    practice->FadeOut(animationTime, kFadeTime, practice->weight);
    // A pose away from the person's origin (lying along a bed) belongs where it was played: fading out
    // over the next skill's turn or first steps it would lie across the bed, or over the floor. The
    // root follows the other practices at once; the rest of the body still fades.
    if (slot == &mainPractice && PosesAwayFromTheOrigin(*character, practice->GetSkill())) {
        practice->rootTranslationMode = kRootMotionIgnored;
        practice->rootRotationMode = kRootMotionIgnored;
    }
    if (slot == &mainPractice) {
        // There is room for one fading main practice. An older one is stopped now if its weight is
        // already negligible, otherwise it finishes its fade and is removed then.
        if (fadingPractice != nullptr) {
            if (Tiny(fadingPractice->weight)) {
                character->StopPractice(fadingPractice);
            } else {
                fadingPractice->removeWhenFaded = 1;
            }
        }
        // Not marked removeWhenFaded: this pointer is read again by StartSkill and by the next
        // stop, so the practice must not vanish behind it.
        fadingPractice = practice;
    } else {
        practice->removeWhenFaded = 1;
    }
}

bool TAnimator::IsSlotDone(const Practice* practice) {
    // An empty slot counts as done, so an animation that could not start still comes to an end in
    // Animate instead of yielding forever.
    return practice == nullptr || practice->finished != 0;
}

bool TAnimator::IsAnimationDone() const {
    return IsSlotDone(mainPractice);
}

void TAnimator::SetStateFromPosture() {
    switch (Posture()) {
        case 1:
            motionState = kStateSitting;
            break;
        case 2:
            motionState = kStateLying;
            break;
        default:
            motionState = kStateStanding;
            break;
    }
}

bool TAnimator::IsIdle() const {
    return motionState == kStateSitting || motionState == kStateLying || motionState == kStateStanding;
}

// Walking states depend on the skill being played, idle ones always give way, and the rest, such
// as turning and animating, do not.
bool TAnimator::IsInterruptible() const {
    switch (motionState) {
        case kStateWalking:
        case kStateSlowWalking:
        case kStateFinalStep:
            return MayBeInterrupted();
        case kStateSitting:
        case kStateLying:
        case kStateStanding:
            return true;
        default:
            return false;
    }
}

float TAnimator::MainPhase() const {
    // Without a skill playing (no turn or walk-start skill) the step is over at once.
    return mainPractice != nullptr && mainPractice->finished == 0 ? mainPractice->phase : 1.0f;
}

bool TAnimator::MayBeInterrupted() const {
    return mainPractice == nullptr || mainPractice->interruptable != 0;
}

// Does what Animate does for id 0 and also discards queued events, but leaves the person's data
// word 19 as it is.
void TAnimator::StopAnimation() {
    StopMainAnimation();
    carrySuppressed = 0;
    animating = 0;
    EmptyEventRing();
    SetStateFromPosture();
}

// Placement.

void TAnimator::UpdatePlacement() {
    if (person_ != nullptr) {
        const WorldPoint& at = person_->GetPosition();
        // Known values are kept, so a fractional position reached while walking is not rounded
        // back to the person's whole units.
        if (h == kUnknown) {
            h = static_cast<float>(at.h);
        }
        if (v == kUnknown) {
            v = static_cast<float>(at.v);
        }
        if (direction == kUnknown) {
            direction = static_cast<float>(person_->GetData(kDataFacing) & 7);
        }
    }
    // Reached with unknown values when there is no person; the last placement then stays in force.
    if (!IsPositionKnown()) {
        return;
    }
    float height = 0.0f;
    const auto x = static_cast<int32_t>(std::lround(h));
    const auto y = static_cast<int32_t>(std::lround(v));
    ObjectModule* module = person_ != nullptr ? person_->GetModule() : nullptr;
    cFixedWorld* world = module != nullptr ? module->GetWorld() : nullptr;
    // The elevation is asked for only within 0 to 1023; elsewhere the figure stands at height 0.
    if (world != nullptr && x >= 0 && x < 1024 && y >= 0 && y < 1024) {
        height = world->GetElevation(WorldPoint{.v = y, .h = x});
    }
    Transform3D rotation;
    // The same angle as in DirectionStep: heading 2 gives 2 pi * 8 / 8, a full turn, so a figure
    // facing east is unrotated.
    rotation.MakeAxisRotation(1, kTwoPiFloat * (direction + 6.0f) / 8.0f);
    Transform3D translation;
    // World v becomes scene x and world h scene z; y is the height.
    translation.SetTranslation(
        Vector3{kSceneUnitsPerWorldUnit * v, height * kElevationScale, kSceneUnitsPerWorldUnit * h});
    MultiplyTransforms(&placement, rotation, translation);
    SyncDirectionToPerson();
}

void TAnimator::PoseCharacter() {
    UpdatePlacement();
    placement.kind = kTransformGeneral;
    if (character != nullptr) {
        character->Update(placement, static_cast<float>(animationTime));
    }
}

void TAnimator::SyncDirectionToPerson() {
    if (person_ != nullptr && direction != kUnknown) {
        // Rounds to the nearest eighth and wraps: 7.6 becomes 8, and 8 & 7 is 0. The figure's own
        // direction keeps its fraction.
        person_->SetData(kDataFacing, static_cast<int16_t>(std::lround(direction) & 7));
    }
}

// Layers.

void TAnimator::UpdateCarryLayer() {
    // The hand is container slot 0; data word 12 names its content only to the behaviour primitives.
    const ContainerSlot* hand = person_ != nullptr ? person_->GetContainerSlot(0) : nullptr;
    const bool carrying = hand != nullptr && hand->contained != 0;
    // Mode 0 plays the loop and -1 does not. The mode is remembered even when the loop fails to
    // start, so a missing skill is tried once per change and not on every call.
    const int32_t mode = carrySuppressed == 0 && carrying ? 0 : -1;
    if (mode == carryMode) {
        return;
    }
    carryMode = mode;
    StopPracticeSlot(&carryPractice);
    if (mode == 0 && StartSkillByName(&carryPractice, kCarryLoop, false)) {
        LoopOnLayer(carryPractice, kCarryLayerPriority);
    }
}

void TAnimator::UpdatePostureLayer() {
    const int16_t posture = Posture();
    if (posture != lastPosture) {
        StopPracticeSlot(&posturePractice);
    }
    // Also true after Animate has stopped the posture slot or a base skill failed to start, so the
    // base is tried again on each call. A posture skill set by Animate stays until the posture
    // changes.
    if (posturePractice == nullptr) {
        lastPosture = posture;
        const int16_t entry = posture == 1 ? kEntrySitBase : posture == 2 ? kEntryLieBase : kEntryStandBase;
        if (StartSkill(&posturePractice, EntrySkill(entry), false)) {
            LoopOnLayer(posturePractice, kPostureLayerPriority);
        }
    }
}

void TAnimator::PollJoystick() {
    // Gives null for objects that are not persons as well as for no object.
    auto* person = dynamic_cast<cXPerson*>(person_);
    Joystick* joystick = GetAnimationJoystick();
    if (person == nullptr || !person->IsSelected() || joystick == nullptr) {
        return;
    }
    // One failed poll drops the joystick for all animators; later calls return above.
    if (joystick->Poll() != JOYERR_NOERROR) {
        DropAnimationJoystick();
        return;
    }
    const auto buttons = static_cast<int32_t>(joystick->GetButtons());
    // Button bit 0 steers: the target is kept a stick's deflection ahead of the person, with the
    // stick's x along v and its y along h. On release the target becomes the present place, once,
    // which is why the last buttons are remembered.
    if ((buttons & 1) != 0) {
        targetV = v + static_cast<float>(joystick->GetX());
        targetH = h + static_cast<float>(joystick->GetY());
    } else if ((joystickButtons & 1) != 0) {
        targetH = h;
        targetV = v;
    }
    joystickButtons = buttons;
}

// Animate and reach.

int32_t TAnimator::Animate(TreeStackFrame* frame, const int16_t* operands) {
    // A person still walking or turning makes the tree wait; nothing has been started or counted
    // yet.
    if (motionState != kStateAnimating && !IsIdle()) {
        return kPrimYield;
    }
    // Two words (skill id, fallback id), then byte 4 the name source, byte 5 the flags and byte 6
    // the number of events expected. Flag 1 plays on the posture layer, 2 plays backwards, and 4
    // makes the id an index into the frame's locals.
    const auto* bytes = reinterpret_cast<const uint8_t*>(operands);
    int16_t id = operands[0];
    const int16_t fallback = operands[1];
    const uint8_t source = bytes[4];
    const uint8_t flags = bytes[5];
    const int32_t expected = bytes[6];
    const bool backwards = (flags & 2) != 0;
    if ((flags & 4) != 0) {
        if (id < 0 || id >= frame->localCount) {
            Raise(kPrimErrorStackVarIndex);
        }
        id = frame->locals[id];
    }
    const AnimationNameTable* table = nullptr;
    cXObject* stackObject = nullptr;
    // Source 0 takes names from the stack object, 1 from the person's personAnimationNames, and
    // other values from its animationNames. A missing table is no error here: the names come out
    // null and the start fails with a debug line.
    if (source == 0) {
        ObjectModule* module = person_->GetModule();
        stackObject = module != nullptr ? module->GetObject(frame->stackObjectId) : nullptr;
        if (stackObject == nullptr) {
            Raise(kPrimErrorNoStackObject);
        }
        table = stackObject->GetDefinition() != nullptr ? stackObject->GetDefinition()->animationNames.get() : nullptr;
    } else {
        ObjectDefinition* definition = person_->GetDefinition();
        if (definition != nullptr) {
            table = source == 1 ? definition->personAnimationNames.get() : definition->animationNames.get();
        }
    }
    auto nameOf = [table](int16_t index) { return table != nullptr ? table->GetName(index) : nullptr; };
    auto start = [&](Practice** slot) {
        const char* name = nameOf(id);
        if (StartSkillByName(slot, name, backwards)) {
            return;
        }
        DebugStringStream debug;
        debug << "Could not start animation " << (name != nullptr ? name : "[skillName NULL!]") << ", id "
              << static_cast<int32_t>(id) << "\n";
        debug.Flush();
        // The fallback comes from the same table and plays in the same direction; 0 means there is
        // none.
        if (fallback != 0) {
            StartSkillByName(slot, nameOf(fallback), backwards);
        }
    };
    // Posture skills are set and answered at once; the tree does not wait for them or for their
    // events.
    if ((flags & 1) != 0) {
        if (id == 0) {
            StopPracticeSlot(&posturePractice);
            return kPrimTrue;
        }
        start(&posturePractice);
        if (posturePractice != nullptr) {
            LoopOnLayer(posturePractice, kPostureLayerPriority);
        }
        return kPrimTrue;
    }
    int16_t* suppress = person_->GetPersonDataCell(kDataCarrySuppressed);
    if (id == 0) {
        StopMainAnimation();
        if (suppress != nullptr) {
            *suppress = 0;
        }
        carrySuppressed = 0;
        animating = 0;
        SetStateFromPosture();
        return kPrimTrue;
    }
    // Runs only on the first call. Later calls find animating set and go straight to the events,
    // so the skill is not restarted on every tick.
    if (animating == 0) {
        EmptyEventRing();
        StopPracticeSlot(&mainPractice);
        start(&mainPractice);
        mainEntry = -1;
        eventCount = 0;
        animating = 1;
        motionState = kStateAnimating;
        // Without a person data cell the carry loop stays visible.
        carrySuppressed = suppress != nullptr && *suppress == 0 ? 1 : 0;
    }
    const std::string owner = DefinitionName(stackObject != nullptr ? stackObject : person_);
    int32_t event = 0;
    // Events are taken before the end is tested, so those still queued when the skill finishes are
    // delivered first.
    if (PopEvent(&event)) {
        // Counts up, or down when playing backwards: with 3 expected, events 2, 1 and 0 are wanted
        // in turn.
        const int32_t wanted = backwards ? expected - eventCount - 1 : eventCount;
        if (event == wanted) {
            // False tells the tree that an event is waiting in local 0; true is kept for the end
            // of the animation.
            frame->locals[0] = static_cast<int16_t>(event);
            ++eventCount;
            return kPrimFalse;
        }
        DebugStringStream debug;
        debug << owner << ": ";
        if (wanted >= 0 && wanted < expected) {
            debug << "Expected event " << wanted << " instead of " << event;
        } else {
            debug << "Extra event " << event;
        }
        debug << " in animation " << SkillName(mainPractice) << ".\n";
        debug.Flush();
        // An unexpected event has been taken off the ring and is dropped without being counted;
        // the tree tries again later.
        return kPrimYield;
    }
    if (IsSlotDone(mainPractice)) {
        if (eventCount >= expected) {
            animating = 0;
            SetStateFromPosture();
            // Forces the posture layer to start over, since the animation may have left the person
            // in another pose.
            lastPosture = -1;
            UpdatePostureLayer();
            return kPrimTrue;
        }
        // One missing event is made up per call: with 3 expected and 1 seen, the next two calls
        // report 1 and 2 and the one after answers true. Trees that wait for each event therefore
        // still complete.
        const int32_t substitute = backwards ? expected - eventCount - 1 : eventCount;
        DebugStringStream debug;
        debug << owner << ": "
              << "Animation " << SkillName(mainPractice) << " deficient in events.\n"
              << "Firing substitute event #" << substitute << "\n";
        debug.Flush();
        frame->locals[0] = static_cast<int16_t>(substitute);
        ++eventCount;
        return kPrimFalse;
    }
    return kPrimYield;
}

// Picks the skill by height and posture and plays it on the main slot, backwards when forward is
// 0. False means nothing reaches that high or the skill did not start; an unknown name leaves the
// previous main practice running.
bool TAnimator::StartReach(float height, int16_t forward) {
    const int32_t index = ReachTableIndex(height, Posture());
    if (index < 0) {
        return false;
    }
    const char* name = ReachTable().GetName(static_cast<int16_t>(index));
    EmptyEventRing();
    if (!StartSkillByName(&mainPractice, name, forward == 0)) {
        DebugStringStream debug;
        debug << "Could not start reach animation " << (name != nullptr ? name : "[skillName NULL!]") << "!\n";
        debug.Flush();
        return false;
    }
    // The practice is no table entry, so a later StartAnimationEntry must not take it for one.
    mainEntry = -1;
    motionState = kStateAnimating;
    carrySuppressed = 1;
    return true;
}

// Outfits and hands.

int32_t TAnimator::ChangeOutfit(int32_t index, int32_t countdown) {
    // An index out of range falls back to outfit 0 instead of failing.
    if (index < 0 || index >= kOutfitCount) {
        index = 0;
    }
    Skeleton* skeleton = character != nullptr ? character->GetSkeleton() : nullptr;
    // An absent suit, or the outfit already worn, changes nothing, not even the countdown. The old
    // suit comes off only once the new one is known to exist.
    if (outfits[index] != nullptr && index != outfitIndex && skeleton != nullptr) {
        if (wornOutfit != nullptr) {
            skeleton->Undress(wornOutfit);
            wornOutfit = nullptr;
        }
        wornOutfit = skeleton->Dress(outfits[index]);
        outfitIndex = index;
        // Outfit 0 gets no countdown; the caller's value counts only for the others.
        outfitCountdown = index == 0 ? 0 : countdown;
    }
    return 1;
}

// Saving.

void TAnimator::Reconstitute(ReconStream& stream, uint32_t version) {
    // One routine both saves and loads, so the order of the transfers is the record's layout.
    // Loading writes straight into the members: after an error those already read keep their new
    // values.
    stream.TransferFloats(&h, 1);
    stream.TransferFloats(&v, 1);
    stream.TransferFloats(&direction, 1);
    // A position becomes a tile index and a direction an angle: refuse what no walk could have left.
    if (stream.IsReading() &&
        !((std::fabs(h) <= kFarthestPosition && std::fabs(v) <= kFarthestPosition && std::isfinite(direction)))) {
        // The test is written as a negated "within range", so a NaN, which fails every comparison,
        // is refused too.
        throw ReconError("animation record: the position or direction is not a place on the lot");
    }
    stream.TransferShorts(&routeIndex, 1);
    // Checked before the size is narrowed to 16 bits, where a larger one could wrap to a plausible
    // count.
    if (!stream.IsReading() && route.size() > static_cast<size_t>(kMaxRoutePoints)) {
        throw ReconError("animation record: a route of " + std::to_string(route.size()) + " points cannot be saved");
    }
    int16_t count = static_cast<int16_t>(route.size());
    stream.TransferShorts(&count, 1);
    if (stream.IsReading()) {
        // The count sizes the route: refuse one that is negative, oversized or longer than the record.
        if (count < 0 || count > kMaxRoutePoints || count * 8 > stream.Remaining()) {
            // A point takes two 4-byte values, so a count of 10 needs 80 bytes still in the
            // record.
            throw ReconError("animation record: route point count " + std::to_string(count) + " is out of range");
        }
        // An index names a point of the route (or -1, none): one at or past the count is refused.
        if (routeIndex < -1 || routeIndex >= count) {
            throw ReconError("animation record: route index " + std::to_string(routeIndex) + " is out of range");
        }
        // Sized before the loop, which then fills the points when loading and writes them when
        // saving.
        route.assign(static_cast<size_t>(count), WorldPoint{});
    }
    for (WorldPoint& point : route) {
        stream.TransferLongs(&point.h, 1);
        stream.TransferLongs(&point.v, 1);
    }
    // Earlier versions lack both fields, so their present values stand. The practice itself is not
    // saved: if animating is set and the main slot is empty, Animate reports the remaining events
    // as substitutes.
    if (version >= 13) {
        stream.TransferLongs(&eventCount, 1);
        stream.TransferLongs(&animating, 1);
        // The expected number is a single byte in Animate, so no count above 255 can arise there.
        if (stream.IsReading() && (eventCount < 0 || eventCount > 255)) {
            throw ReconError("animation record: event count " + std::to_string(eventCount) + " is out of range");
        }
    }
    if (stream.IsReading()) {
        // Walking is not stored but follows from the index: -1 means that no route is being
        // walked.
        walkingState = routeIndex != -1 ? kWalking : kNotWalking;
        // The factor is not saved: a walk taken up again goes at the pace every walk starts with.
        if (walkingState == kWalking) {
            SetSpeedFactor(1.0f);
        }
        // Targets, state and queued events are not in the record, so they are set to those of a
        // person standing still.
        TargetCurrentPlace();
        motionState = kStateStanding;
        EmptyEventRing();
    }
}
