// The commander kinds of the editor's windows: broadcasts can reach one kind of window alone.
#pragma once

#include <cstdint>

constexpr int32_t kKindObjectBrowser = 23;
constexpr int32_t kKindEditBehavior = 24;
constexpr int32_t kKindEditPrimitive = 25;
constexpr int32_t kKindEditTree = 26;
constexpr int32_t kKindEditTreeTable = 27;
constexpr int32_t kKindNewObject = 28;
constexpr int32_t kKindReference = 29;
constexpr int32_t kKindEditObjectDefinition = 30;
constexpr int32_t kKindEditParameters = 31;
constexpr int32_t kKindResEdit = 32;
constexpr int32_t kKindHexResource = 33;
constexpr int32_t kKindStringResource = 34;
constexpr int32_t kKindMainFrame = 35;
// The inspectors of the running game.
constexpr int32_t kKindObjectInspector = 60;
constexpr int32_t kKindRelationships = 61;
constexpr int32_t kKindSimGlobals = 62;
constexpr int32_t kKindTerrainTweak = 63;
// The tracer window of a traced object.
constexpr int32_t kKindTracer = 64;
// The animation browser.
constexpr int32_t kKindAnimationBrowser = 65;
