#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Database;
}

enum class tOperacao
{
    tInsere, // send
    tDelete, // withdraw
};

enum class tModoOperacao
{
    tonline,
    toffline,
};

// The outcome of one exchange with the plant integration service.
struct TResultado
{
    bool result = false;
    QString jsonEnvio;
    QString jsonRetorno;
    QString mensagemRetorno;
    QString situacaoIntegracao;
};

// Client of the plant integration service registered as "KORBANELAPI". For each exchange it
// decides from the production lines whether the service is in use and whether online or offline,
// builds the document from the database, sends it (online only), judges the answer and logs the
// exchange. The lot list sends a lot's weighings after closing it and withdraws them after
// re-opening it, inside its own transaction: a failed exchange throws, so the caller rolls back.
//
// Log rows of exchanges that reached (or tried to reach) the service are written on a connection
// of the client's own, so they survive the caller's rollback; an offline row, the record of a
// send still due, is written in the caller's transaction and stands or falls with its action.
class tKorbanelApi
{
    Q_DECLARE_TR_FUNCTIONS(tKorbanelApi)

public:
    // Reads the service's address and login. A bad address never fails here (the screen that
    // owns the client must open): the client keeps the message and gives it when it is used.
    explicit tKorbanelApi(db::Database& dataBase);
    ~tKorbanelApi();
    tKorbanelApi(const tKorbanelApi&) = delete;
    tKorbanelApi& operator=(const tKorbanelApi&) = delete;

    TResultado integrarRecebimentoGado(double id_ordem_compra_gado, tOperacao operacao);
    TResultado integrarEscalaAbate(const QDate& data_abate, tOperacao operacao);
    TResultado integrarPesagensAbate(double id_lote_abate, const QDate& data_abate, tOperacao operacao);
    // Replays one log row, online, whatever the lines say.
    TResultado resolverIntegracao(double id_log);

    // Waits of every request (the read wait is 120000 ms; tests shorten it).
    static constexpr int kTempoConexaoMs = 15000;
    static constexpr int kTempoLeituraMs = 120000;
    void setTempoLeituraMs(int ms) { tempoLeituraMs_ = ms; }

private:
    enum class Documento
    {
        Recebimento,
        EscalaAbate,
        PesagensAbate,
    };
    struct Troca; // one of the six exchanges

    void carregaConfiguracao();
    // The gate of the public operations; false: the integration is off, nothing to do.
    bool liberaPorData(const QDate& data_abate);
    void abreContingencia(const QVariant& id_linha_producao);
    // The resource's registry row; false when the service itself is not registered.
    bool buscaRecurso(const QString& nomeRecurso);

    TResultado executa(const Troca& troca);
    QByteArray documento(const Troca& troca);
    QString requisita(const QByteArray& metodo, const QByteArray& corpo);
    void julga(TResultado& r, const QString& resposta) const;
    void gravaLog(const TResultado& r, const QString& identificador, const QString& chave);
    // Neither the password nor the basic-auth token it makes, in a text to log or show.
    QString semSegredos(QString texto) const;
    QString servicoSemConsulta() const;

    TResultado trocaRecebimento(double id_ordem_compra_gado, tOperacao operacao);
    TResultado trocaEscala(const QDate& data_abate, tOperacao operacao);
    TResultado trocaPesagens(double id_lote_abate, tOperacao operacao);

    db::Database& FDataBase;
    std::unique_ptr<db::Database> conexaoLog_; // opened on first need, kept

    tModoOperacao FModoOperacao = tModoOperacao::tonline;
    bool configurado_ = false;
    QString erroConfiguracao_; // why the address cannot be used, when it cannot
    QString FHost;             // scheme, "//" and host
    qint16 FPorta = 0;
    QString FUsuario;
    QString FSenha;
    QString FServico;
    QString FServicoHost;
    int FServicoIdRecurso = 0;
    bool FResolve = false;
    QVariant FidKorbanelAPIContingencia;
    int tempoLeituraMs_ = kTempoLeituraMs;
};
