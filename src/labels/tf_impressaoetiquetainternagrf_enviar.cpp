/*
 * Sends the ticked graphic files to the printer port one by one and records each send in the
 * database. The rows belong to the calling dialog's query, and its cursor is the shared state:
 * btnConfirmarClick moves it, while enviaItem and status act on the row it stands on. A failed
 * file does not stop the others; it is counted, and the memo and the row's status tell what
 * happened. A file that reached the port loses its tick, even when its log record fails, so a
 * second run does not print it again.
 */
#include "labels/tf_impressaoetiquetainternagrf_enviar.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/query.h"
#include "labels/grade_selecao.h"
#include "labels/log.h"
#include "labels/printer_port.h"
#include "screens/base/dialogs.h"
#include "screens/base/toolbar.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

namespace {

// A db::Error carries its text as a QString, which is taken as it is; for other exceptions what()
// is read as UTF-8.
QString textoDoErro(const std::exception& e)
{
    if (const auto* erro = dynamic_cast<const db::Error*>(&e))
        return erro->message();
    return QString::fromUtf8(e.what());
}

} // namespace

TF_ImpressaoEtiquetaInternaGRF_Enviar::TF_ImpressaoEtiquetaInternaGRF_Enviar(db::Query* itens, QWidget* parent)
    : TF_Single_Form5(parent), itens_(itens)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetaInternaGRF_Enviar"));
    btnConfirmar = station::addSpeedButton(ToolBar1, "btnConfirmar", station::Glyph::Ok);
    // Puts the button just before B_Sair. It is taken out first so that indexOf counts without it:
    // with B_Sair at 0 and the button at 1, removal leaves B_Sair at 0, and inserting there pushes
    // it to the right. removeWidget only detaches the button and does not delete it.
    if (auto* layout = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        layout->removeWidget(btnConfirmar);
        layout->insertWidget(layout->indexOf(B_Sair), btnConfirmar);
    }
    onClick(btnConfirmar, [this] { btnConfirmarClick(); });

    // File contents are fetched one at a time by id when each is sent, so the list query needs to
    // carry only names and ids.
    Q_ArqGRF = new db::Query(&Data_Base(), QStringLiteral("Q_ArqGRF"), this);
    Q_ArqGRF->setSql(
        QStringLiteral("SELECT arquivo FROM vegra_pcp.arquivos_grf WHERE id_arquivos_grf = :ID_ARQUIVOS_GRF"));

    DS_GrfItem = new GradeSelecao(itens_,
                                  {{QStringLiteral("SELECIONADO"), QString()},
                                   {QStringLiteral("NOME_ARQUIVO"), tr("Arquivo GRF")},
                                   {QStringLiteral("ID_ARQUIVOS_GRF"), tr("ID")},
                                   {QStringLiteral("DESCRICAO_PACOTE"), tr("Pacote")},
                                   {QStringLiteral("STATUS"), tr("Status")}},
                                  this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(DS_GrfItem);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    mainLayout()->addWidget(DBGrid1, 1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    mainLayout()->addWidget(Memo1);

    retranslateUi();
    resize(640, 460);
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Selecionar Arquivos"));
    btnConfirmar->setText(tr("&Enviar"));
    btnConfirmar->setToolTip(tr("Envia .GRF para a Impressora"));
}

// Writes to the row under the cursor, so the caller must already have moved to the item. The text
// stays in the cached rows of the list and goes to no table.
void TF_ImpressaoEtiquetaInternaGRF_Enviar::status(const QString& texto)
{
    itens_->edit();
    itens_->field(QStringLiteral("STATUS")).setValue(texto);
    itens_->post();
}

void TF_ImpressaoEtiquetaInternaGRF_Enviar::btnConfirmarClick()
{
    Memo1->clear();
    bool algum = false;
    // Stops at the first ticked row. This pass runs before anything is sent, so an empty selection
    // gives a warning instead of a message that the sending is complete.
    for (int i = 0; i < itens_->recordCount() && !algum; ++i) {
        itens_->moveTo(i);
        algum = linhaMarcada(*itens_);
    }
    if (!algum) {
        dialogs::warning(tr("É Necessário selecionar ao menos um arquivo!"));
        return;
    }
    // Read once and passed along, so the records of one run name the same station.
    const QString estacao = NomeEstacao();
    int falhas = 0;
    for (int i = 0; i < itens_->recordCount(); ++i) {
        itens_->moveTo(i);
        if (!linhaMarcada(*itens_))
            continue;
        // enviaItem turns exceptions from the sending and the logging into false, so the loop goes
        // on. With three ticked files and one that fails, the other two are still sent and falhas
        // ends at 1.
        if (!enviaItem(estacao))
            ++falhas;
        // Done after failures too, so the next item opens the query again with its own id instead
        // of finding the previous file's result.
        Q_ArqGRF->close();
    }
    // At least one row exists here, because a ticked one was found above. The grid is then
    // refreshed once for the whole run.
    itens_->first();
    DS_GrfItem->atualiza();
    if (falhas > 0)
        dialogs::warning(tr("Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        dialogs::information(tr("Procedimento de Envio concluído!"));
}

// Works in two stages with separate error handling: first the send, then the log record. True
// means both succeeded; false can also mean that the file was sent but not recorded, and then its
// tick is already off.
bool TF_ImpressaoEtiquetaInternaGRF_Enviar::enviaItem(const QString& estacao)
{
    const QString nome = itens_->field(QStringLiteral("NOME_ARQUIVO")).asString();
    const QVariant id = itens_->field(QStringLiteral("ID_ARQUIVOS_GRF")).value();
    const QString pacote = itens_->field(QStringLiteral("DESCRICAO_PACOTE")).asString();
    try {
        // The throw is caught at the end of this same block, so a refused port gets its memo line
        // and failed status in the same way as other errors.
        if (sPorta == QLatin1String("GENERIC")) {
            const QString texto = tr("Porta inválida! (%1)").arg(sPorta);
            dialogs::error(texto);
            throw db::Error(texto);
        }
        Q_ArqGRF->setParam(QStringLiteral("ID_ARQUIVOS_GRF"), id);
        Q_ArqGRF->open();
        const QByteArray arquivo =
            Q_ArqGRF->isEmpty() ? QByteArray() : Q_ArqGRF->field(QStringLiteral("ARQUIVO")).asString().toUtf8();
        // A port that cannot be opened gets its own memo text and a log warning. Other errors from
        // the write pass to the outer handler, which shows their message.
        try {
            // Through the port resolver: a port name never writes over a file of the machine.
            station::escrevePortaImpressora(sPorta, arquivo);
        } catch (const station::ErroAberturaPorta& e) {
            qCWarning(lcPrint) << "graphic file" << nome << "not sent:" << e.what();
            Memo1->appendPlainText(tr("FALHA: Acesso Negado. Arquivo ") + nome);
            status(tr("Falhou"));
            return false;
        }
        Memo1->appendPlainText(tr("SUCESSO: Arquivo %1 OK!").arg(nome));
        // Unticked as soon as the write returns, before the log is tried, so the tick depends only
        // on the send.
        marcaLinha(*itens_, false);
        status(tr("Enviado com sucesso!"));
    } catch (const std::exception& e) {
        // The two-argument arg fills both places in one pass, so a percent sign followed by a
        // digit inside the error text is not taken for a placeholder.
        Memo1->appendPlainText(tr("FALHA: %1. Arquivo %2").arg(textoDoErro(e), nome));
        status(tr("Falhou"));
        return false;
    }
    // The file is in the printer: a log that cannot be written says so, and the file is not sent again.
    try {
        db::Database& base = Data_Base();
        db::TransactionGuard transacao(base);
        // The values follow the placeholders: $1 file id, $2 package description, $3 file name, $4
        // station, $5 port. The package and file names are stored as text, so the record keeps
        // them as they were when sent. Time and user come from the database session, not from this
        // machine.
        base.exec(QStringLiteral("INSERT INTO vegra_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, "
                                 "id_arquivos_grf, descricao_pacote, nome_arquivo, data_impressao, usuario_impressao, "
                                 "estacao_trabalho, porta_impressao) "
                                 "VALUES (nextval('vegra_pcp.sq_arquivos_grf_impressao'), $1, $2, $3, localtimestamp, "
                                 "trim(session_user), $4, $5)"),
                  {id, pacote, nome, estacao, sPorta});
        transacao.commit();
    } catch (const std::exception& e) {
        Memo1->appendPlainText(
            tr("FALHA: Arquivo %1 enviado, mas o registro do envio não foi gravado: %2").arg(nome, textoDoErro(e)));
        // Replaces the success status set above, so the row shows that the file went out but has
        // no record.
        status(tr("Enviado; registro do envio não gravado!"));
        return false;
    }
    return true;
}
