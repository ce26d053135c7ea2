/*
 * Sends the weight of a stored half to the traceability service and cancels it after a reversal,
 * through one client that is created with the object. The constructor first tries the service's
 * settings: either it ends with a client, or it ends with a problem text and no client. Both
 * operations pass through exigeCliente, which throws that text or refreshes the company code, then
 * read the lot's identification from the database, label the client for the log and make the call.
 */
#include "weighing/after/rastreabilidade_pesagem.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "integrations/fmx_ecotrace.h"
#include "weighing/core/weighing_log.h"

#include <QCoreApplication>

namespace {

const QString kEcotrace = QStringLiteral("ECOTRACE");

// The stored weight as the database's exact text: it goes out exactly as stored.
const char kAtualizaPesoEcotrace[] = R"(
SELECT r.sequencia_abate AS sequencia,
       (CASE WHEN CAST(:carcaca AS integer) = 1 THEN cp.peso1 ELSE cp.peso2 END)::text AS peso,
       CAST(:carcaca AS integer) AS carcaca,
       concat(l.id_ordem_compra_gado, '-', l.sequencia) AS id_lote_ecotrace,
       r.data_abate
  FROM vegra_pec.carcaca_pesagem cp
  JOIN vegra_pec.lote_abate l ON l.id_lote_abate = cp.id_lote_abate
  LEFT JOIN vegra_pec.registro_abate r ON r.id_carcaca_pesagem = cp.id_carcaca_pesagem
 WHERE cp.id_carcaca_pesagem = CAST(:id_carcaca_pesagem AS integer)
 ORDER BY r.id_registro_abate
 LIMIT 1
)";

const char kLoteEcotrace[] = R"(
SELECT concat(l.id_ordem_compra_gado, '-', l.sequencia)
  FROM vegra_pec.lote_abate l
 WHERE l.id_lote_abate = $1
)";

// The integration log's identifier: stored, so never in the station's language.
QString identificador(const QVariant& lote, const QVariant& banda, const QVariant& sequencia)
{
    // Lot "815-2", banda 1 and sequence 37 give "Lote 815-2 - Banda 1 - Sequência 37". The three
    // values go into one arg() call, so a percent sign inside a value is not taken for a
    // placeholder.
    return QStringLiteral("Lote %1 - Banda %2 - Sequência %3")
        .arg(lote.toString(), banda.toString(), sequencia.toString());
}

} // namespace

RastreabilidadePesagem::RastreabilidadePesagem(db::Database& dataBase, std::function<int()> empresa)
    : db_(dataBase), empresa_(std::move(empresa))
{
    try {
        const TFMXAutenticacao autenticacao(db_, 0, kEcotrace, empresa_());
        problema_ = integracoes::problemaEnderecoBase(autenticacao.BASEURL(), kEcotrace);
    } catch (const std::exception& e) {
        // Settings that cannot be read end as a text, just like an address that cannot be used, so
        // the test below handles both in one way.
        problema_ = QString::fromUtf8(e.what());
    }
    if (!problema_.isEmpty()) {
        qCWarning(lcWeighing).noquote() << "traceability service unavailable:" << problema_;
        return;
    }
    // Reached only with an empty problema_: a null cliente_ therefore means there is a text to
    // throw, and exigeCliente relies on that.
    cliente_ = std::make_unique<TFMXEcoTrace>(db_);
}

RastreabilidadePesagem::~RastreabilidadePesagem() = default;

void RastreabilidadePesagem::exigeCliente()
{
    if (!cliente_)
        throw db::Error(problema_);
    // The token request carries the tax id of the company of the lot now weighed.
    cliente_->setCodigoEmpresaAutenticacao(empresa_());
}

bool RastreabilidadePesagem::enviaPeso(int banda, qlonglong idCarcaca, bool terminalDIF)
{
    exigeCliente();
    db::Query q(&db_, QStringLiteral("Q_AtualizaPesoEcotrace"));
    q.setSql(QString::fromLatin1(kAtualizaPesoEcotrace));
    q.setParam(QStringLiteral("id_carcaca_pesagem"), idCarcaca);
    // The banda chooses the weight column: 1 reads peso1 and any other value reads peso2.
    q.setParam(QStringLiteral("carcaca"), banda);
    q.open();
    // The slaughter record is left-joined, so a carcass without one still gives a row, with a null
    // sequence. An empty result means that the carcass or its lot was not found.
    if (q.isEmpty())
        throw db::Error(QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                                    "Carcaça %1 não encontrada para o envio do peso ao ECOTRACE")
                            .arg(idCarcaca));
    // The same client serves one send after another, so its identifier is set anew before the
    // call.
    cliente_->setIdentificador(identificador(q.field(QStringLiteral("ID_LOTE_ECOTRACE")).value(),
                                             q.field(QStringLiteral("CARCACA")).value(),
                                             q.field(QStringLiteral("SEQUENCIA")).value()));
    const LinhaQuery linha(q);
    const bool ok =
        terminalDIF ? cliente_->AtualizaPesoResgateEcotraceMETODO(linha) : cliente_->AtualizaPesoEcotraceMETODO(linha);
    if (!ok)
        qCWarning(lcWeighing).noquote() << "weight of carcass" << idCarcaca << "banda" << banda
                                        << "not taken by the traceability service:" << cliente_->UltimaFalha();
    return ok;
}

bool RastreabilidadePesagem::cancelaPeso(int banda, const QVariant& sequencia, const QDate& dataAbate, qlonglong idLote)
{
    exigeCliente();
    // Builds the lot text with the same expression as the weight's query, so a cancellation names
    // the lot as the send did: purchase order 815 and lot sequence 2 give "815-2".
    const db::Result lote = db_.exec(QString::fromLatin1(kLoteEcotrace), {idLote});
    const QString loteEcotrace = lote.rowCount() > 0 ? QString::fromUtf8(lote.text(0, 0)) : QString();
    // The one-row table of the cancellation.
    const LinhaMemoria CDS_CancelaPeso({{QStringLiteral("CARCACA"), QVariant(qlonglong(banda))},
                                        {QStringLiteral("DATA_ABATE"), QVariant(dataAbate)},
                                        {QStringLiteral("SEQUENCIA"), QVariant(sequencia.toLongLong())},
                                        {QStringLiteral("ID_LOTE_ECOTRACE"), QVariant(loteEcotrace.left(40))}});
    // The identifier keeps the whole lot text, while the row that is sent holds at most its first
    // 40 characters. The sequence is made a whole number in both, so a null one becomes 0.
    cliente_->setIdentificador(identificador(loteEcotrace, banda, sequencia.toLongLong()));
    const bool ok = cliente_->CancelaPesoEcotraceMETODO(CDS_CancelaPeso);
    if (!ok)
        qCWarning(lcWeighing).noquote() << "cancellation of banda" << banda << "of sequence" << sequencia.toString()
                                        << "not taken by the traceability service:" << cliente_->UltimaFalha();
    return ok;
}
