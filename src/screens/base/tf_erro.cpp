/*
 * Turns an exception into a window for the operator, keeping the technical text for the clipboard.
 * Translate() is the entry point: it ignores silent aborts, reports a lost connection without
 * using the database, and otherwise asks the server for a friendlier wording. Messages that
 * contain CTB_ONLINE lead to a list of accounting inconsistencies instead. mostra() stores the
 * technical text, fills the memo and runs the dialog.
 */
#include "screens/base/tf_erro.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "data/query.h"
#include "screens/base/dialogs.h"
#include "screens/base/tf_processarcontabilizacaoinconsistencia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

TF_Erro* F_Erro = nullptr;

// The same wording as the server's own for these states (pkg_erro).
constexpr char kConexaoPerdida[] =
    QT_TRANSLATE_NOOP("TF_Erro", "A conexão com o banco de dados foi perdida e a operação não foi concluída. "
                                 "Repita-a: a estação volta a se conectar assim que o servidor responder.");

// Database errors carry their own message as a QString; for the others what() is read as UTF-8.
QString textoDoErro(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const db::Error*>(&error))
        return e->message();
    return QString::fromUtf8(error.what());
}

TF_Erro::TF_Erro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Memo1(new QPlainTextEdit(this)),
      SpeedButton1(new QPushButton(this)), PopupMenu1(new QMenu(this)), Copiarinformaestcnicas1(new QAction(this)),
      Fechar1(new QAction(this))
{
    setObjectName(QStringLiteral("F_Erro"));
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    // One palette serves the dialog and the memo, so the text area blends into the white window.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(0, 0, 128)); // navy
    setPalette(pal);

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPalette(pal);
    QFont font = Memo1->font();
    font.setBold(true);
    Memo1->setFont(font);
    // Replaces the editor's own context menu with PopupMenu1. The signal of a scroll area gives
    // viewport coordinates, hence the mapping from the viewport.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->viewport()->mapToGlobal(at)); });

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setMinimumWidth(75);
    SpeedButton1->setDefault(true);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_Erro::SpeedButton1Click);

    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(Copiarinformaestcnicas1);
    PopupMenu1->addAction(Fechar1);
    addAction(Fechar1); // Enter closes the dialog from anywhere in it
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);

    // The left band holds the icon; the text and the button sit beside it.
    auto* content = new QVBoxLayout;
    content->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    content->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    // The left margin of 96 clears the 80 pixel band drawn in paintEvent() and leaves a gap of 16.
    layout->setContentsMargins(96, 16, 16, 12);
    layout->addLayout(content);

    retranslateUi();
}

void TF_Erro::retranslateUi()
{
    SpeedButton1->setText(tr("&OK"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

// Qt sends LanguageChange when a translator is installed or removed, so an open dialog changes its
// texts too.
void TF_Erro::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

// The 48 pixel icon at x = 16 sits centred in the band: 16 + 48 + 16 = 80.
void TF_Erro::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, 0, 80, height()), QColor(0, 0, 128));
    p.setPen(QColor(0, 0, 128));
    // drawRect() draws its right and bottom edges one pixel outside the rectangle's size, so
    // without the adjustment they would fall off the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    icon.paint(&p, QRect(16, 24, 48, 48));
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

QString TF_Erro::textoInformacoesTecnicas(const QString& mensagemExibida, const QString& mensagemTecnica)
{
    return QStringList{tr("****** Mensagem Exibida ******"), mensagemExibida, QString(),
                       tr("****** Mensagem Técnica ******"), mensagemTecnica}
        .join(QLatin1Char('\n'));
}

// Copies what is on screen together with the text stored by the last mostra().
void TF_Erro::Copiarinformaestcnicas1Click()
{
    QGuiApplication::clipboard()->setText(textoInformacoesTecnicas(Memo1->toPlainText(), sMensagemTecnica));
}

// Asks the server to word the message, and returns it unchanged when that is not possible.
// Standard exceptions are caught and logged here, since a failure while reporting an error would
// hide the first one.
QString TF_Erro::mensagemParaOperador(const QString& mensagem)
{
    try {
        db::Database& base = Data_Base();
        // A failed transaction accepts no statement until it is rolled back.
        if (!base.isConnected() || base.transactionStatus() == db::TransactionStatus::Failed)
            return mensagem;
        db::TransactionGuard guard(base);
        db::Result r = base.exec(QStringLiteral("SELECT pkg_erro.mensagem_erro($1::text) AS mensagem"), {mensagem});
        // No row or a null answer also falls back to the original message.
        const QString texto = r.rowCount() > 0 && !r.isNull(0, 0) ? r.value(0, 0).toString() : mensagem;
        guard.commit();
        return texto;
    } catch (const std::exception& e) {
        qCWarning(lcDataModule) << "no wording for the error:" << e.what();
        return mensagem;
    }
}

// The technical text is stored before the dialog runs because the copy action reads it while the
// window is open.
void TF_Erro::mostra(const QString& exibida, const QString& tecnica)
{
    sMensagemTecnica = tecnica;
    Memo1->setPlainText(exibida);
    // Centred in the area left free by task bars and docks; without a screen the position is left
    // as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    dialogs::exec(*this);
}

// An empty result means the error is not a connection loss; Translate() tests for that.
QString TF_Erro::textoConexaoPerdida(const std::exception& error)
{
    return db::isConnectionLoss(error) ? tr(kConexaoPerdida) : QString();
}

// The order of the checks matters: the connection test comes before the two branches that query
// the database.
void TF_Erro::Translate(QObject* sender, const std::exception& error)
{
    Q_UNUSED(sender);
    if (dynamic_cast<const db::SilentAbort*>(&error))
        return;
    const QString mensagem = textoDoErro(error);
    // Said without asking the server, which is the one that went away.
    if (const QString perdida = textoConexaoPerdida(error); !perdida.isEmpty()) {
        mostra(perdida, mensagem);
        return;
    }
    // An ordinary error: the operator sees the server's wording, and the original message stays
    // available for copying.
    if (!mensagem.contains(QLatin1String("CTB_ONLINE"))) {
        mostra(mensagemParaOperador(mensagem), mensagem);
        return;
    }
    try {
        processaInconsistenciaContabil();
    } catch (const std::exception& falha) {
        // The list could not be shown: the operator still learns that the action failed.
        mostra(mensagem, mensagem + QStringLiteral("\n\n") + textoDoErro(falha));
    }
}

// Works in three steps: record the inconsistencies, show them, clear them. Each database step has
// its own transaction, so the one that records is committed before the screen opens and is not
// held while the operator reads.
void TF_Erro::processaInconsistenciaContabil()
{
    db::Database& base = Data_Base();
    {
        db::TransactionGuard guard(base);
        base.exec(QStringLiteral("SELECT pkg_inconsistencia_contabil.grava_inconsistencia()"));
        guard.commit();
    }
    // Holds a failure of the screen until the clearing below is done; leaving at once would skip
    // it and leave the recorded rows for the next run.
    std::exception_ptr falha;
    try {
        TF_ProcessarContabilizacaoInconsistencia tela(dialogs::activeWindow());
        tela.abreLista();
        // An empty list opens no window, and the call then ends without telling the operator
        // anything.
        if (tela.Q_Inconsistencias->recordCount() > 0)
            dialogs::exec(tela);
    } catch (...) {
        falha = std::current_exception();
    }
    // Cleared even when the screen failed.
    {
        // Both statements share one transaction, so they take effect together.
        db::TransactionGuard guard(base);
        base.exec(QStringLiteral("SELECT pkg_inconsistencia_contabil.zera_inconsistencia()"));
        base.exec(QStringLiteral("DELETE FROM vegra_fis.inconsistencia_contabilizacao"));
        guard.commit();
    }
    // Passed on to Translate(), which shows the original message and adds this failure to the
    // technical text.
    if (falha)
        std::rethrow_exception(falha);
}
