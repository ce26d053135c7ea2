#pragma once

#include "screens/base/glyphs.h"

class QBoxLayout;
class QFrame;
class QToolButton;
class QVBoxLayout;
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

// The screen's main column (no margins, no spacing) with the toolbar as its first item.
QVBoxLayout* addMainColumn(QWidget* owner, CommonToolbar& bar);

// The same for a screen with the toolbar's members (Panel_ToolBar, Panel_TopToolBar, ToolBar1,
// Bevel_Panel), which it fills.
template <class Screen>
QVBoxLayout* setUpMainColumn(Screen* screen)
{
    CommonToolbar bar;
    QVBoxLayout* column = addMainColumn(screen, bar);
    screen->Panel_ToolBar = bar.panel;
    screen->Panel_TopToolBar = bar.top;
    screen->ToolBar1 = bar.bar;
    screen->Bevel_Panel = bar.bevel;
    return column;
}

// A flat speed button with the glyph above a bold navy caption.
QToolButton* addSpeedButton(QWidget* bar, const char* name, Glyph glyph);

// Moves a toolbar button to just before another one (a screen's own buttons before "Sair").
void placeBefore(QWidget* bar, QWidget* button, QWidget* next);

// A vertical divider between groups of buttons.
QFrame* addDivider(QWidget* bar);

} // namespace station
