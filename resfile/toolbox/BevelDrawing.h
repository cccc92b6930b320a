// The toolbox layer's own drawing: bevelled boxes (the behaviour editor's node panels, buttons and
// check boxes) and arrows, drawn into the current port.
#pragma once

#include <cstdint>

#include "resfile/toolbox/QuickDraw.h"

// The two brushes and seven pens of the bevels, made together on first use.
void CreateBevelTools();
void DeleteBevelTools();

void DrawBevelFrame(const MacRect* rect, int16_t pressed);
// A sunken box around the rectangle, filled with the colour.
void DrawSunkenWell(const MacRect* rect, COLORREF fill);
void DrawBevelPanel(const MacRect* rect);
void DrawBevelButton(const MacRect* rect, ConstPStr text, int16_t outlined, int16_t pressed, int16_t flat);
void DrawBevelCheckBox(const MacRect* rect, ConstPStr label, int16_t pressed, int16_t checked, int16_t flat);
void DrawPlainFrame(const MacRect* rect);

constexpr int16_t kArrowHeadSize = 8;
// A shaft and a closed head at start + (dh, dv); a dot when both are 0.
void DrawArrowRelSized(MacPoint start, int16_t dh, int16_t dv, int16_t headSize);
void DrawArrowRel(MacPoint start, int16_t dh, int16_t dv);
void DrawArrowToSized(MacPoint start, MacPoint end, int16_t headSize);
void DrawArrowTo(MacPoint start, MacPoint end);
