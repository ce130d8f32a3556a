// A small stroke font for the finish archive's lettering, drawn as paths so no font files are needed.
#pragma once

#include <QPainterPath>
#include <string_view>

// The outline strokes of the text with capitals 6 units high, scaled by `unit` pixels and starting
// at (x, y) for the top-left. Letters without a glyph are left out; `width` receives the advance.
QPainterPath StrokeText(std::string_view text, double x, double y, double unit, double* width = nullptr);
