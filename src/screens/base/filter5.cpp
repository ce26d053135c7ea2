/*
 * Builds a dialog with two toolbar buttons that close it as accepted or rejected. Esc takes the
 * same path as SpeedButton1, and key presses offered by the form go through the filter rule for
 * Enter.
 */
#include "screens/base/filter5.h"

#include "data/guard.h"
#include "screens/base/enter_key.h"
#include "screens/base/toolbar.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

TFilter5::TFilter5(QWidget* parent) : station::Form(parent)
{
    setObjectName(QStringLiteral("Filter5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    mainLayout_ = station::setUpMainColumn(this);

    SpeedButton2 = station::addSpeedButton(ToolBar1, "SpeedButton2", station::Glyph::Ok);
    SpeedButton1 = station::addSpeedButton(ToolBar1, "SpeedButton1", station::Glyph::Cancel);
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    onClick(SpeedButton1, [this] { SpeedButton1Click(); });

    resize(360, 200);
    // Comes after the buttons are created, since retranslateUi dereferences both.
    TFilter5::retranslateUi();
}

void TFilter5::retranslateUi()
{
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

void TFilter5::SpeedButton2Click()
{
    // Dropping the focus before done lets the exit event run while the dialog is still open and
    // its fields can be read.
    setActiveControl(nullptr);
    done(QDialog::Accepted);
}

void TFilter5::SpeedButton1Click()
{
    setActiveControl(nullptr);
    done(QDialog::Rejected);
}

bool TFilter5::FormKeyPress(QKeyEvent* event)
{
    return station::enterKeyPress(*this, event, station::EnterRule::Filter);
}

void TFilter5::keyPressEvent(QKeyEvent* event)
{
    // Esc is "Cancela", with its exit step, rather than the dialog's bare reject.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Called directly, so it needs its own guard; the button clicks get theirs from onClick.
        station::guard([this] { SpeedButton1Click(); });
        return;
    }
    station::Form::keyPressEvent(event);
}
