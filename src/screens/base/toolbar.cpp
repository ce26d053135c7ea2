/*
 * Builds the strip of buttons at the top of a screen and adds or moves items in it. addMainColumn
 * creates the screen's layout and passes it to addCommonToolbar, which puts the panel at index 0.
 * The button row starts with nothing but a stretch, and append counts on that stretch staying
 * last, so items line up from the left in the order of the calls. The widgets belong to their Qt
 * parents; CommonToolbar only carries pointers to them.
 */
#include "screens/base/toolbar.h"

#include <QBoxLayout>
#include <QFrame>
#include <QToolButton>
#include <QVBoxLayout>

namespace station {

namespace {
const QColor kNavy(0, 0, 128);
}

CommonToolbar addCommonToolbar(QWidget* owner, QBoxLayout* layout)
{
    CommonToolbar t;
    t.panel = new QFrame(owner);
    t.panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    // A child widget doesn't fill its background by default, so the white set below would not show
    // without this.
    t.panel->setAutoFillBackground(true);
    QPalette white = t.panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    t.panel->setPalette(white);
    t.panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(t.panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    t.top = new QWidget(t.panel);
    t.top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    t.top->setFixedHeight(5);
    column->addWidget(t.top);

    t.bar = new QWidget(t.panel);
    t.bar->setObjectName(QStringLiteral("ToolBar1"));
    auto* row = new QHBoxLayout(t.bar);
    row->setContentsMargins(2, 0, 2, 2);
    row->setSpacing(1);
    row->addStretch(1);
    // 26 for a button plus the row's bottom margin of 2 gives 28, so the bar keeps this height
    // even with its buttons hidden.
    t.bar->setMinimumHeight(kSpeedButtonHeight + 2);
    column->addWidget(t.bar);

    t.bevel = new QFrame(t.panel);
    t.bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    t.bevel->setFrameShape(QFrame::HLine);
    t.bevel->setFrameShadow(QFrame::Sunken);
    column->addWidget(t.bevel);

    // On top however much room the screen's own controls leave.
    layout->insertWidget(0, t.panel, 0, Qt::AlignTop);
    return t;
}

namespace {
// Buttons and dividers go before the stretch that keeps them on the left.
void append(QWidget* bar, QWidget* item)
{
    // The stretch is at count() - 1: with two buttons and the stretch the count is 3, and the new
    // item goes in at 2.
    auto* row = static_cast<QBoxLayout*>(bar->layout());
    row->insertWidget(row->count() - 1, item);
}
} // namespace

void placeBefore(QWidget* bar, QWidget* button, QWidget* next)
{
    auto* layout = qobject_cast<QBoxLayout*>(bar->layout());
    if (!layout)
        return;
    // The index of next is taken after the removal because the removal can shift it: with button
    // at 1 and next at 3, next moves to 2 and button goes in there.
    layout->removeWidget(button);
    layout->insertWidget(layout->indexOf(next), button);
}

QToolButton* addSpeedButton(QWidget* bar, const char* name, Glyph glyph)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus from the edited field
    b->setToolButtonStyle(glyph == Glyph::None ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextUnderIcon);
    b->setIcon(glyphIcon(glyph));
    b->setIconSize(QSize(20, 20));
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, kNavy);
    pal.setColor(QPalette::WindowText, kNavy);
    b->setPalette(pal);
    b->setFixedWidth(kSpeedButtonWidth);
    b->setMinimumHeight(kSpeedButtonHeight);
    append(bar, b);
    return b;
}

QFrame* addDivider(QWidget* bar)
{
    auto* line = new QFrame(bar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedWidth(8);
    append(bar, line);
    return line;
}

QVBoxLayout* addMainColumn(QWidget* owner, CommonToolbar& bar)
{
    // Installs itself as the owner's layout, so the owner must not have one yet.
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar = addCommonToolbar(owner, column);
    return column;
}

} // namespace station
