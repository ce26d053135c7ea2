/*
 * Builds a frameless modal-style dialog that shows two sequence numbers side by side, the expected
 * one on green and the one on the scale on red, and records a yes/no answer. Callers supply the
 * numbers through setCarcacas and read the answer from pesarForaDeSequencia or the dialog result.
 * The checkbox gates the proceed button: ticking it, directly or by clicking the panel, enables
 * the button, and only that button sets the answer to true.
 */
#include "weighing/tf_confirmacarcacaforasequencia.h"

#include "data/guard.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Colours come from the palette, so auto-fill must stay on: a child label does not paint its
// Window colour without it. The parent owns the returned label, and nome must be Latin-1 text.
QLabel* caixaSequencia(QWidget* parent, const char* nome, const QColor& cor)
{
    auto* caixa = new QLabel(parent);
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->setAlignment(Qt::AlignCenter);
    caixa->setMinimumSize(180, 90);
    caixa->setAutoFillBackground(true);
    QPalette p = caixa->palette();
    p.setColor(QPalette::Window, cor);
    p.setColor(QPalette::WindowText, Qt::white);
    caixa->setPalette(p);
    QFont f = caixa->font();
    f.setPointSize(36);
    f.setBold(true);
    caixa->setFont(f);
    return caixa;
}

} // namespace

TF_ConfirmaCarcacaForaSequencia::TF_ConfirmaCarcacaForaSequencia(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ConfirmaCarcacaForaSequencia"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette branco = palette();
    branco.setColor(QPalette::Window, Qt::white);
    setPalette(branco);

    // Two nested layouts: this one has no margins so that the boxed panel reaches the dialog's
    // edges and serves as its visible border.
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    pnlFundo = new QFrame(this);
    pnlFundo->setObjectName(QStringLiteral("pnlFundo"));
    pnlFundo->setFrameShape(QFrame::Box);
    fora->addWidget(pnlFundo);

    auto* layout = new QGridLayout(pnlFundo);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setHorizontalSpacing(24);
    lblTitulo = new QLabel(pnlFundo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    QFont titulo = lblTitulo->font();
    titulo.setPointSize(18);
    titulo.setBold(true);
    lblTitulo->setFont(titulo);
    layout->addWidget(lblTitulo, 0, 0, 1, 2);

    lblCaptionEsperada = new QLabel(pnlFundo);
    lblCaptionEsperada->setObjectName(QStringLiteral("lblCaptionEsperada"));
    lblCaptionEsperada->setAlignment(Qt::AlignCenter);
    lblCaptionNaBalanca = new QLabel(pnlFundo);
    lblCaptionNaBalanca->setObjectName(QStringLiteral("lblCaptionNaBalanca"));
    lblCaptionNaBalanca->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblCaptionEsperada, 1, 0);
    layout->addWidget(lblCaptionNaBalanca, 1, 1);
    lblCarcacaEsperada = caixaSequencia(pnlFundo, "lblCarcacaEsperada", QColor(0, 128, 0));
    lblCarcacaNaBalanca = caixaSequencia(pnlFundo, "lblCarcacaNaBalanca", QColor(192, 0, 0));
    layout->addWidget(lblCarcacaEsperada, 2, 0);
    layout->addWidget(lblCarcacaNaBalanca, 2, 1);

    chkCiente = new QCheckBox(pnlFundo);
    chkCiente->setObjectName(QStringLiteral("chkCiente"));
    layout->addWidget(chkCiente, 3, 0, 1, 2, Qt::AlignCenter);

    auto* botoes = new QHBoxLayout;
    btnCorrigir = new QPushButton(pnlFundo);
    btnCorrigir->setObjectName(QStringLiteral("btnCorrigir"));
    btnProsseguir = new QPushButton(pnlFundo);
    btnProsseguir->setObjectName(QStringLiteral("btnProsseguir"));
    // The toggled signal fires only on a change, so the disabled state matching the initially
    // unticked box has to be set by hand.
    btnProsseguir->setEnabled(false);
    botoes->addStretch(1);
    botoes->addWidget(btnCorrigir);
    botoes->addWidget(btnProsseguir);
    botoes->addStretch(1);
    layout->addLayout(botoes, 4, 0, 1, 2);

    connect(btnCorrigir, &QPushButton::clicked, this, [this] { station::guard([this] { btnCorrigirClick(); }); });
    connect(btnProsseguir, &QPushButton::clicked, this, [this] { station::guard([this] { btnProsseguirClick(); }); });
    connect(chkCiente, &QCheckBox::toggled, this, [this] { station::guard([this] { chkCienteClick(); }); });
    // QFrame has no clicked signal, so panel clicks are picked up in eventFilter.
    pnlFundo->installEventFilter(this);
    retranslateUi();
    // Needs the texts already set, as they determine the size, and must precede the move, which
    // uses rect(). With an available area of 1920x1080 at the origin and a 600x300 dialog, the
    // centres are (959,539) and (299,149), giving a top-left corner of (660,390).
    adjustSize();
    // Centred on the screen, not on the weighing screen.
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

// Dereferences every caption widget, so the constructor calls it only once they all exist. The two
// sequence numbers are left out because they are not translated; a language change keeps them as
// they are.
void TF_ConfirmaCarcacaForaSequencia::retranslateUi()
{
    lblTitulo->setText(tr("Carcaça fora de Sequência!"));
    lblCaptionEsperada->setText(tr("Carcaça esperada"));
    lblCaptionNaBalanca->setText(tr("Carcaça na balança"));
    chkCiente->setText(tr("Estou Ciente que a sequência apresentada está correta."));
    btnCorrigir->setText(tr("Corrigir"));
    btnProsseguir->setText(tr("Prosseguir"));
}

void TF_ConfirmaCarcacaForaSequencia::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed, which lets an open dialog
    // switch language.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// Stores the values and updates the labels together so they cannot drift apart; writing the fields
// directly would leave the old numbers on screen. The digits carry no group separators: 12345
// appears as "12345".
void TF_ConfirmaCarcacaForaSequencia::setCarcacas(qlonglong esperada, qlonglong naBalanca)
{
    carcacaEsperada = esperada;
    carcacaNaBalanca = naBalanca;
    lblCarcacaEsperada->setText(QString::number(esperada));
    lblCarcacaNaBalanca->setText(QString::number(naBalanca));
}

void TF_ConfirmaCarcacaForaSequencia::btnCorrigirClick()
{
    // Set before done(), so the answer is already in place when the finished and rejected signals
    // go out.
    pesarForaDeSequencia = false;
    done(QDialog::Rejected);
}

// Repeats the checkbox test because this public method can also be called directly, without
// passing through the button's enabled state. When the box is unticked, the dialog stays open and
// the answer is unchanged.
void TF_ConfirmaCarcacaForaSequencia::btnProsseguirClick()
{
    // Only after the operator confirmed the sequence shown.
    if (!chkCiente->isChecked())
        return;
    pesarForaDeSequencia = true;
    done(QDialog::Accepted);
}

// Reads the current state instead of flipping the button, so unticking the box disables the button
// again and repeated calls do no harm.
void TF_ConfirmaCarcacaForaSequencia::chkCienteClick()
{
    btnProsseguir->setEnabled(chkCiente->isChecked());
}

// Goes through click() so the toggled signal fires and chkCienteClick updates the button; a second
// panel click unticks the box again.
void TF_ConfirmaCarcacaForaSequencia::pnlFundoClick()
{
    chkCiente->click();
}

// Reacts to the release of the left button on the panel, making the whole background a larger
// target for the checkbox. Other buttons and events take the default path.
bool TF_ConfirmaCarcacaForaSequencia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlFundo && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        station::guard([this] { pnlFundoClick(); });
        // Marks the release as handled, so neither the frame nor its parent receives it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
