#pragma once

#include "integrations/fmx_autenticacao.h"
#include "integrations/fmx_recursos_api.h"
#include "integrations/json_ecotrace.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <memory>

namespace db {
class Database;
class Query;
} // namespace db

namespace integracoes {
struct RespostaHttp;
}

// The kind of exchange in progress; it decides what the log says.
enum class TIntegracao
{
    tiCorrelacionamento,
    tiClassificacaoAbate,
    tiCodigoDeBarra,
    tiPesoResgate,
    tiEscalaAbate,
    tiCancelaPeso,
    tiCancelaPesoMorto,
    tiAtualizaPeso,
    tiConsultaSequencialIA,
};

namespace integracoes {

// How one answer of the service is judged. A try succeeds on a 2xx answer whose "success" is there
// and not false; anything else fails, with the text the log and the operator get.
struct JulgamentoResposta
{
    bool sucesso = false;
    bool respondeu = false; // the service answered 2xx (its own "success" decided)
    QString textoFalha;
};
JulgamentoResposta julgaResposta(const RespostaHttp& resposta);

// The text of a transport failure as the log shows it.
QString textoFalhaTransporte(const QString& erro);

} // namespace integracoes

// Client of the ECOTRACE traceability service. Builds the service's JSON documents from rows of
// the plant database, gets a token with the credentials registered for the service, sends, and
// writes every exchange to the integration log. The log rows go through a connection of the
// client's own, so they stay when the caller's action is rolled back; the barcodes it stores go
// through the caller's connection, as part of the caller's action.
//
// Each operation makes up to 3 tries and returns whether one succeeded; a failed exchange never
// throws (the correlation excepted). A missing resource or unreadable data does.
class TFMXEcoTrace
{
    Q_DECLARE_TR_FUNCTIONS(TFMXEcoTrace)

public:
    // dataBase: the connection of the lookups, the barcode store and, through a sibling
    // connection, the log (DataBaseNameLog).
    explicit TFMXEcoTrace(db::Database& dataBase, int idApiIntegracao = 0);
    ~TFMXEcoTrace();
    TFMXEcoTrace(const TFMXEcoTrace&) = delete;
    TFMXEcoTrace& operator=(const TFMXEcoTrace&) = delete;

    void setIdentificador(const QString& identificador) { FIdentificador = identificador; }
    void setCodigoEmpresaAutenticacao(int codigoEmpresa) { FCodigoEmpresaAutenticacao = codigoEmpresa; }
    const QString& MSGRetorno() const { return FMSGRetorno; }
    // The failure text of the last failed try ("" after a success).
    const QString& UltimaFalha() const { return FUltimaFalha; }

    bool AtualizaPesoEcotraceMETODO(const LinhaJSON& dados);
    bool AtualizaPesoResgateEcotraceMETODO(const LinhaJSON& dados);
    // The data set's last row.
    bool CancelaPesoEcotraceMETODO(db::Query& dados);
    bool CancelaPesoEcotraceMETODO(const LinhaJSON& dados);
    // Every row of the data set, each with its own tries; true when every row got its barcode. Stops
    // at the first row that got none.
    bool SolicitaCodigoBarrasEcotraceMETODO(db::Query& dados);
    bool EnviaClassificaoAbateEcotraceMETODO(db::Query& dados);
    // Throws the last failure's text when no try succeeded.
    bool EnviaCorrelacionamentoAbateEcotraceMETODO(db::Query& dados);
    bool EscalaAbateEcotraceMETODO(db::Query& escala, db::Query& notasFiscais);
    bool CancelaPesoMortoEcotraceMETODO();
    bool ConsultaSequencialMETODO_IA(const QString& sequencia, int banda, QString& resultado, const QDate& dataAbate);

    // Token requests; each reads the credentials afresh.
    bool AutenticacaoExceptionEcoTraceMETODO(QString& token); // throws the failure's text
    bool AutenticacaoEcoTraceMETODO(QString& token);          // logs each failed try, never throws
    bool AutenticacaoExceptionEcoTraceMETODO_IA(QString& token);

    // Waits of every request, in ms (the service's contract: 1000 each).
    static constexpr int kTempoConexaoMs = 1000;
    static constexpr int kTempoLeituraMs = 1000;

private:
    struct Tentativa;

    // Resource lookup and kind of the operation; the endpoint goes to FServico.
    void preparaOperacao(TIntegracao tipo, const QString& endpoint);
    // Up to 3 tries of token + send + log of one body; true on the first success.
    bool enviaComTentativas(const QString& corpo);
    // Sends with the token in "x-access-token"; throws the failure's text.
    void RequisicaoHTTP(const QString& token, const QString& corpo);
    QString RequisicaoREST(const QString& token, const QByteArray& metodo, const QString& consulta);
    void GravaCodigoBarras(const QString& resposta, const QVariant& idCarcacaPesagem);
    void GravaLogEcotrace(const QString& envio, const QString& retorno);
    // Rethrows the token request's failure being handled in the operator's words, without secrets.
    [[noreturn]] void falhaLogin() const;
    // The text with the password and the token blanked, for logs and messages.
    QString semSegredos(QString texto) const;
    db::Database& conexaoLog();
    QString urlBase() const;

    db::Database& FDataBase;
    std::unique_ptr<db::Database> FConexaoLog;
    bool FConexaoLogFalhou = false;
    TFMXRecursosAPI FRecursoAPI;
    QString FServico;
    TIntegracao FIntegracao = TIntegracao::tiAtualizaPeso;
    QByteArray FMetodo = "POST";
    QString FMSGRetorno;
    QString FUltimaFalha;
    QString FIdentificador;
    QString FSeqCodBarras;
    QString FBandaCodBarras;
    QString FLoteCodBarras;
    bool FisMSGCodigoBarras = false;
    int FCodigoEmpresaAutenticacao = 0;
    int FIdApiIntegracao = 0;
    // Blanked from every text the client logs or raises; the password is kept only while a
    // token request runs.
    QString FSenhaEmUso;
    QString FTokenEmUso;
};
