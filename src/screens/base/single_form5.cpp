/*
 * Sets up a small dialog-style window that closes from a toolbar button or the Esc key. Both ways
 * end in B_SairClick(), which a derived screen can override. Controls and texts are ready before
 * FormCreate() runs at the end of the constructor, and FormShow() follows at each show.
 */
#include "screens/base/single_form5.h"

#include "data/guard.h"
#include "screens/base/enter_key.h"
#include "screens/base/toolbar.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeable(true);
    setKeyPreview(true);

    B_Sair = station::addSpeedButton(ToolBar1, "B_Sair", station::Glyph::Exit);
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = addMenuItem(PopupMenu3, "Sair1", QKeySequence(Qt::Key_Escape));
    setPopupMenu(this, PopupMenu3);

    onClick(B_Sair, [this] { B_SairClick(); });
    onTriggered(Sair1, [this] { Sair1Click(); });

    // Named with its class because virtual calls in a constructor do not reach derived classes
    // anyway.
    TF_Single_Form5::retranslateUi();
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5()
{
    FormDestroy();
}

void TF_Single_Form5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::FormCreate()
{
    // Lets the windows behind draw themselves before the derived screen goes on building (and
    // perhaps querying); no operator input is taken in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Goes through the button, so disabling B_Sair also stops Esc from closing the screen.
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent* event)
{
    return station::enterKeyPress(*this, event, station::EnterRule::Screen);
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // The base class handles the event first, so FormShow() runs after its work.
    station::guard([this] { FormShow(); });
}
