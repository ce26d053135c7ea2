#pragma once

#include <QPainterPath>
#include <QString>

// Text of a ZPL label drawn as outlines from font files, so the same label gives the same dots on
// every machine whatever the font configuration.

namespace station::zpl {

// A font as a field asks for it: the printer's font name and its character cell in dots.
struct FontSpec
{
    char name = 'A';
    int height = 9;
    int width = 5;
};

// The cell a ^A or ^CF request ends with: a bitmap font comes in whole multiples of its base cell, a
// scalable one takes the size given, a missing side following the other.
FontSpec resolveFont(char name, int height, int width, FontSpec fallback);

// Distance from the cell's top to the baseline.
qreal baselineOffset(const FontSpec& font);

// Advance of text in dots.
qreal textWidth(const QString& text, const FontSpec& font);

// Outlines of text on a baseline at y = 0 starting at x = 0 (winding fill).
QPainterPath textPath(const QString& text, const FontSpec& font);

// Why the text looks different from the intended font (its file is missing), or empty.
QString fontProblem();

} // namespace station::zpl
