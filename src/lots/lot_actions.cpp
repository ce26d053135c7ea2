// Closing and re-opening a lot's weighing, and what closing asks of the traceability service.
#include "data/data_base.h"
#include "data/database.h"
#include "data/query.h"
#include "integrations/fmx_ecotrace.h"
#include "integrations/korbanel_api.h"
#include "lots/codigos_barras_lote.h"
#include "lots/log.h"
#include "lots/lot_action_queries.h"
#include "lots/lot_queries.h"
#include "lots/tf_pesagemabate.h"
#include "screens/base/dialogs.h"

namespace {

// The query comes back already open and belongs to the caller. Used as a temporary, it lives until
// the end of the full expression, long enough for temValor to read it.
std::unique_ptr<db::Query> consultaLote(const QString& name, const QStringList& sql, long long lote)
{
    auto q = std::make_unique<db::Query>(&Data_Base(), name);
    q->setSql(sql);
    q->setParam(QStringLiteral("id_lote_abate"), lote);
    q->open();
    return q;
}

// No row and a null column both give false, so a lot that is gone reads like one whose column was
// never filled.
bool temValor(db::Query& q, const char* field)
{
    return !q.isEmpty() && !q.field(QString::fromLatin1(field)).isNull();
}

} // namespace

void TF_PesagemAbate::EncerraLote()
{
    if (dialogs::question(tr("Deseja Encerrar o Lote?")) != dialogs::Button::Yes)
        return;
    if (!Q_PesagemCarcaca->isOpen() || Q_PesagemCarcaca->isEmpty()) {
        dialogs::warning(tr("Verifique se a Grid Existe Dados, e Encerre o Lote Novamente"));
        return;
    }
    // Read once, before any work, so that the closing, the integration and the notice at the end
    // all concern the same lot.
    const long long lote = Q_PesagemCarcaca->field(QStringLiteral("Lote")).asInteger();
    const QDate data = Q_PesagemCarcaca->field(QStringLiteral("DATA_ABATE")).asDate();
    // Opened just when it is not open yet, so an earlier answer is reused. Any row in it turns the
    // barcode request on.
    if (!Q_TestaMetodo->isOpen())
        Q_TestaMetodo->open();
    const bool rastreabilidade = !Q_TestaMetodo->isEmpty();
    {
        // The closing, the barcodes obtained and the integration stand or fall together. A service
        // that hands out no barcode does not stop the closure: the sides without one are kept.
        db::TransactionGuard transacao(Data_Base());
        // Comes before EncerrarPesagem. Barcodes the service does not give let the closing go on,
        // but an unusable service address throws from here and stops it.
        if (rastreabilidade)
            SolicitaCodigoBarrasLote(lote);
        db::Query encerra(&Data_Base(), QStringLiteral("EncerrarPesagem"));
        encerra.setSql(lots::EncerrarPesagem());
        encerra.setParam(QStringLiteral("p_id_lote_abate"), lote);
        encerra.setParam(QStringLiteral("p_codigo_empresa"), codigoEmpresa());
        encerra.exec();
        // The lot number travels as a double, which holds whole numbers exactly up to 2^53.
        integracao().integrarPesagensAbate(double(lote), data, tOperacao::tInsere);
        // Reached when no step above threw; an exception leaves the block before this line and the
        // guard rolls back.
        transacao.commit();
    }
    qCInfo(lcLots) << "lot" << lote << "closed";
    B_LocalizaClick();
    // Never a plain success while sides lack their barcode.
    if (rastreabilidade) {
        // Read from the table after the commit, so the notice reflects what was stored, including
        // sides kept by an earlier request.
        const QList<lots::LadoSemCodigo> faltam = lots::ladosSemCodigo(Data_Base(), lote);
        if (!faltam.isEmpty()) {
            qCWarning(lcLots) << "lot" << lote << "closed with" << faltam.size() << "sides without a barcode";
            dialogs::warning(lots::avisoLadosSemCodigo(faltam, true));
        }
    }
}

void TF_PesagemAbate::SolicitaCodigosFaltantes()
{
    if (!Q_PesagemCarcaca->isOpen() || Q_PesagemCarcaca->isEmpty())
        return;
    const long long lote = Q_PesagemCarcaca->field(QStringLiteral("Lote")).asInteger();
    // This first reading supplies the number in the question and the starting point for the count
    // logged at the end.
    const QList<lots::LadoSemCodigo> antes = lots::ladosSemCodigo(Data_Base(), lote);
    if (antes.isEmpty()) {
        dialogs::information(tr("Todos os lados deste lote já têm o código de barras do ECOTRACE."));
        return;
    }
    if (dialogs::question(tr("Solicitar ao ECOTRACE o código de barras de %n lado(s) sem código?", nullptr,
                             int(antes.size()))) != dialogs::Button::Yes)
        return;
    {
        db::TransactionGuard transacao(Data_Base());
        // The sides are read again inside the transaction, because the list above may have changed
        // while the question was on screen.
        db::Query pedidos(&Data_Base(), QStringLiteral("Q_LadosSemCodigoBarras"));
        pedidos.setSql(lots::Q_LadosSemCodigoBarras());
        pedidos.setParam(QStringLiteral("id_lote_abate"), lote);
        pedidos.open();
        solicitaCodigos(lote, pedidos);
        // Committed even when the request stopped partway: the sides obtained before the stop have
        // to leave the list, and the result is judged by reading the table again below.
        transacao.commit();
    }
    const QList<lots::LadoSemCodigo> depois = lots::ladosSemCodigo(Data_Base(), lote);
    // With 5 sides before and 2 after, this logs 3 of 5.
    qCInfo(lcLots) << "lot" << lote << "barcodes asked again:" << antes.size() - depois.size() << "of" << antes.size();
    if (depois.isEmpty())
        dialogs::information(tr("Códigos de barras obtidos para todos os lados do lote."));
    else
        dialogs::warning(lots::avisoLadosSemCodigo(depois, false));
}

// Re-opens a closed lot in two passes. The first goes through the checks one by one and tells the
// operator at the first refusal; the second repeats them under a lock and alone decides whether
// anything changes.
void TF_PesagemAbate::LiberaLote()
{
    // Only a closed lot is re-opened.
    if (!linhaAtual().encerrado)
        return;
    if (!Q_Funcionario->isOpen())
        Q_Funcionario->open();
    // A user without an employee row is refused just like one whose flag is not 1.
    if (Q_Funcionario->isEmpty() ||
        Q_Funcionario->field(QStringLiteral("PERMITE_LIBERAR_PES_CARCACA")).asInteger() != 1) {
        mostraRecusa(lots::RecusaReabertura::SemPermissao);
        return;
    }
    const long long lote = Q_PesagemCarcaca->field(QStringLiteral("Lote")).asInteger();
    const QDate data = Q_PesagemCarcaca->field(QStringLiteral("DATA_ABATE")).asDate();
    if (temValor(*consultaLote(QStringLiteral("Q_DataLiberacaoFat"), lots::Q_DataLiberacaoFat(), lote),
                 "data_liberacao_fat")) {
        mostraRecusa(lots::RecusaReabertura::LiberadoFaturamento);
        return;
    }
    // Asked before the transaction starts, so no lot stays locked while the operator makes up
    // their mind.
    if (dialogs::question(tr("Deseja liberar essa pesagem?")) != dialogs::Button::Yes)
        return;
    // VerificaLoteIntegracao has already shown the reason when it returns false, so nothing more
    // is said here.
    if (!VerificaLoteIntegracao(lote))
        return;

    // Declared outside the block because the log and the message need the outcome after the
    // transaction has ended.
    lots::RecusaReabertura recusa = lots::RecusaReabertura::Nenhuma;
    {
        // The answers above may be stale by now (another station, a list left open): the lot is
        // locked and looked at again before anything changes.
        db::TransactionGuard transacao(Data_Base());
        // The lock belongs to the transaction, not to this query object: it lasts until the commit
        // or the rollback.
        auto trava = consultaLote(QStringLiteral("Q_LoteReabertura"), lots::Q_LoteReabertura(), lote);
        lots::LoteReabertura estado;
        // If the lot no longer exists, estado keeps its default values and recusaReabertura judges
        // those.
        if (!trava->isEmpty()) {
            estado.encerrado = temValor(*trava, "data_encerramento");
            estado.permiteLiberar = trava->field(QStringLiteral("permite_liberar_pes_carcaca")).asInteger();
            estado.liberadoFaturamento = temValor(*trava, "data_liberacao_fat");
            estado.origemIntegracao = temValor(*trava, "id_lote_abate_integra");
            estado.acertoEncerrado = trava->field(QStringLiteral("acerto_encerrado")).asInteger() == 1;
        }
        recusa = lots::recusaReabertura(estado);
        // Any reason to refuse skips both the changes and the commit, so the guard rolls back at
        // the end of the block.
        if (recusa == lots::RecusaReabertura::Nenhuma) {
            Q_LiberaPesagem->setParam(QStringLiteral("p_id_lote_abate"), lote);
            Q_LiberaPesagem->setParam(QStringLiteral("p_codigo_empresa"), codigoEmpresa());
            Q_LiberaPesagem->exec();
            // A failed withdrawal undoes the re-opening: the commit comes after it.
            integracao().integrarPesagensAbate(double(lote), data, tOperacao::tDelete);
            transacao.commit();
        }
    } // a refused re-opening is rolled back here: the lock goes before the operator is told
    if (recusa == lots::RecusaReabertura::Nenhuma)
        qCInfo(lcLots) << "lot" << lote << "re-opened";
    else
        qCInfo(lcLots) << "lot" << lote << "not re-opened:" << int(recusa);
    // A lot found no longer closed, for instance because another station has just re-opened it,
    // gets a log entry but no message.
    if (recusa != lots::RecusaReabertura::Nenhuma && recusa != lots::RecusaReabertura::NaoEncerrado)
        mostraRecusa(recusa);
    B_LocalizaClick();
}

// The client is created on first use and kept by the form, so later calls get the same object.
// Callers receive a reference and must not delete it.
tKorbanelApi& TF_PesagemAbate::integracao()
{
    if (!korbanelAPI)
        korbanelAPI = std::make_unique<tKorbanelApi>(Data_Base());
    return *korbanelAPI;
}

// True means the lot has no id_lote_abate_integra and may go on. The same column is tested again
// under the lock in LiberaLote.
bool TF_PesagemAbate::VerificaLoteIntegracao(long long lote)
{
    if (temValor(*consultaLote(QStringLiteral("Q_LoteIntegracao"), lots::Q_LoteIntegracao(), lote),
                 "id_lote_abate_integra")) {
        mostraRecusa(lots::RecusaReabertura::OrigemIntegracao);
        return false;
    }
    return true;
}

void TF_PesagemAbate::mostraRecusa(lots::RecusaReabertura recusa)
{
    // Every reason is listed and there is no default, so a compiler that checks switches over
    // enums can point out a newly added one.
    switch (recusa) {
    case lots::RecusaReabertura::SemPermissao:
        dialogs::information(tr("Usuário não tem permissão para liberação de pesagem!"));
        break;
    case lots::RecusaReabertura::LiberadoFaturamento:
        dialogs::message(tr("Atenção!") + QLatin1Char('\n') +
                             tr("Este Lote já foi liberado para o Faturamento, portanto não pode ser alterado.") +
                             QLatin1Char('\n') +
                             tr("Para alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o "
                                "Faturamento."),
                         dialogs::Icon::Warning, dialogs::Button::Ok, tr("Atenção"));
        break;
    case lots::RecusaReabertura::OrigemIntegracao:
        dialogs::error(tr("Atenção! Não é possível reabrir o Lote pois o mesmo foi originado da API de Integração."));
        break;
    case lots::RecusaReabertura::AcertoEncerrado:
        dialogs::error(tr("Atenção! Não é possível reabrir o Lote pois ele está incluído em um Acerto encerrado."));
        break;
    // These two have no text: the first is not a refusal, and LiberaLote passes over the second.
    case lots::RecusaReabertura::Nenhuma:
    case lots::RecusaReabertura::NaoEncerrado:
        break;
    }
}

void TF_PesagemAbate::SolicitaCodigoBarrasLote(long long lote)
{
    // Closed first so that open() runs the query for this lot instead of leaving the rows of an
    // earlier one in place.
    Q_SolicitaCodigoBarras->close();
    // The statement takes the lot under two parameter names, and both must be given the same
    // value.
    Q_SolicitaCodigoBarras->setParam(QStringLiteral("id_lote_abate_1"), lote);
    Q_SolicitaCodigoBarras->setParam(QStringLiteral("id_lote_abate_2"), lote);
    Q_SolicitaCodigoBarras->open();
    solicitaCodigos(lote, *Q_SolicitaCodigoBarras);
}

// Shared by the closing and the later request for missing sides, which differ just in the rows
// they pass. pedidos must already be open. Returns true when the walk went through all its rows;
// the kept sides are updated either way.
bool TF_PesagemAbate::solicitaCodigos(long long lote, db::Query& pedidos)
{
    db::Database& conexao = *Q_PesagemCarcaca->database();
    const TFMXAutenticacao autenticacao(conexao, 0, QStringLiteral("ECOTRACE"), codigoEmpresa());
    // An address the client cannot use is said as such, not as a failed conversion of its port.
    const QString problema = integracoes::problemaEnderecoBase(autenticacao.BASEURL(), QStringLiteral("ECOTRACE"));
    // Thrown before any barcode is asked for, so the caller's transaction ends without a commit
    // and the kept sides stay unchanged.
    if (!problema.isEmpty())
        throw db::Error(problema);
    TFMXEcoTrace ecoTrace(conexao);
    ecoTrace.setCodigoEmpresaAutenticacao(codigoEmpresa());
    // Every exchange, failed ones included, is in the integration log; the sides left without a
    // barcode are kept for the lot list to ask again.
    const bool obteve = ecoTrace.SolicitaCodigoBarrasEcotraceMETODO(pedidos);
    // An incomplete walk is logged rather than thrown, which lets the caller go on to its commit.
    if (!obteve)
        qCWarning(lcLots).noquote() << "lot" << lote << "barcodes not all obtained:" << ecoTrace.UltimaFalha();
    // The current row of pedidos marks where the walk stopped, so the query must not be moved,
    // closed or reopened between the request and this call.
    lots::registraLadosSemCodigo(conexao, lote, pedidos, obteve);
    return obteve;
}
