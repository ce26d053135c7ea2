/*
 * Gives a window its main column and a starting size, then freezes whatever size it has at the
 * moment it is shown. A derived screen that wants a resizable window calls setSizeable(true)
 * before showing it, because showEvent reads that flag.
 */
#include "screens/base/global_form5.h"

#include "screens/base/toolbar.h"

#include <QFrame>
#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : station::Form(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    mainLayout_ = station::setUpMainColumn(this);
    resize(450, 300);
    TF_Global_Form5::retranslateUi();
}

void TF_Global_Form5::retranslateUi()
{
    setWindowTitle(tr("<Inserir um Título>"));
}

void TF_Global_Form5::setSizeable(bool on)
{
    sizeable_ = on;
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    }
}

void TF_Global_Form5::showEvent(QShowEvent* event)
{
    // Waiting until now lets derived constructors add controls and resize first.
    if (!sizeable_)
        setFixedSize(size());
    station::Form::showEvent(event);
}
