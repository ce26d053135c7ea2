#pragma once

#include "screens/base/glyphs.h"

class QBoxLayout;
class QFrame;
class QToolButton;
class QWidget;

// The toolbar every screen of the station carries on top: a white panel (Panel_ToolBar) holding a
// thin white spacer (Panel_TopToolBar), the toolbar (ToolBar1) and a bottom line (Bevel_Panel).
namespace station {

inline constexpr int kSpeedButtonWidth = 70;
inline constexpr int kSpeedButtonHeight = 26; // without a glyph; a glyph above the caption adds to it

struct CommonToolbar
{
    QFrame* panel = nullptr;
    QWidget* top = nullptr;
    QWidget* bar = nullptr; // a plain row: buttons hide and show like any widget
    QFrame* bevel = nullptr;
};

// Builds the toolbar as the first item of `layout`.
CommonToolbar addCommonToolbar(QWidget* owner, QBoxLayout* layout);

// A flat speed button with the glyph above a bold navy caption.
QToolButton* addSpeedButton(QWidget* bar, const char* name, Glyph glyph);

// A vertical divider between groups of buttons.
QFrame* addDivider(QWidget* bar);

} // namespace station
