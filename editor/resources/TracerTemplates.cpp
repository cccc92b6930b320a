#include "editor/base/DialogTemplate.h"
#include "editor/resources/DialogIds.h"
#include "editor/resources/TemplateTables.h"

namespace {
using K = DialogControlKind;
}  // namespace

// The tracer lays its controls out again whenever its size changes; these are the places at the
// template's size. The backdrop comes first so that every control lies above it.
const std::vector<DialogTemplate>& TracerTemplates() {
    static const std::vector<DialogTemplate> templates = {
        {kDialogTracer,
         "Tree Tracer",
         640,
         420,
         {
             {K::Custom, kControlTraceBackdrop, {0, 0, 640, 408}, ""},
             {K::Button, kControlTraceStop, {6, 6, 78, 26}, "Stop"},
             {K::Button, kControlTraceGo, {6, 32, 78, 52}, "Go"},
             {K::Button, kControlTraceStepOver, {6, 58, 78, 78}, "Step Over"},
             {K::Button, kControlTraceStepIn, {6, 84, 78, 104}, "Step In"},
             {K::Button, kControlTraceStepOut, {6, 110, 78, 130}, "Step Out"},
             {K::Button, kControlTraceWatch, {6, 136, 78, 156}, "Watch"},
             {K::Button, kControlTraceDebugger, {6, 162, 78, 182}, "Debugger"},
             {K::Static, kControlTraceActive, {6, 396, 78, 414}, "Active"},
             {K::Static, kControlTraceStatus, {84, 6, 634, 24}, ""},
             {K::Custom, kControlTraceStack, {84, 30, 471, 130}, ""},
             {K::Custom, kControlTraceVariables, {477, 30, 634, 414}, ""},
             {K::Static, kControlTraceTreeFrame, {84, 136, 471, 414}, ""},
         }},
    };
    return templates;
}
