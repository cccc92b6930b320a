// The sprites of the game's own sprite file that people are drawn with: the debug marks, the selection
// marker, and the global headlines (balloons and their icons among them).
#pragma once

#include <cstdint>

// The debug marks (frames 0-2) and the selection marker (frame 3 x phase + 3 - zoom, phases 0-2).
constexpr int32_t kDebugMarkSprite = 2000;
constexpr int32_t kSelectionMarkerSprite = 2001;
constexpr int32_t kSelectionMarkerPhases = 3;
constexpr int32_t SelectionMarkerFrame(int32_t phase, int32_t zoom) {
    return 3 * phase + 3 - zoom;
}
// Debug mark frames: the person's place, and its walk's anchor (a right foot, or another bone).
constexpr int32_t kPlaceMarkFrame = 0;
constexpr int32_t kRightAnchorMarkFrame = 1;
constexpr int32_t kAnchorMarkFrame = 2;
constexpr int32_t kDebugMarkFrames = 3;

// Global headlines: sprite kGlobalHeadlineSprites + id. A balloon shows kind a, icon b and, when asked,
// the third icon, as ids 100 + a, 200 + b and 300.
constexpr int32_t kGlobalHeadlineSprites = 4000;
constexpr int32_t kBalloonKindHeadlines = 100;
constexpr int32_t kBalloonIconHeadlines = 200;
constexpr int32_t kBalloonThirdIconHeadline = 300;
constexpr int32_t kBalloonKinds = 3;   // thought, speech, shout
constexpr int32_t kBalloonIcons = 10;  // hunger to question
// The balloon of a need a person thinks of, and the one two people who talk show.
constexpr int16_t kThoughtBalloonKind = 0;
constexpr int16_t kSpeechBalloonKind = 1;
// The balloon that says an order cannot be carried out: the shout with the question, struck out by the
// third icon, for four game minutes.
constexpr int16_t kShoutBalloonKind = 2;
constexpr int16_t kQuestionBalloonIcon = 9;
constexpr int32_t kCannotBalloonTicks = 120;
