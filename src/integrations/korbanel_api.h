#pragma once

#include <QDate>
#include <QString>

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

// Client of the plant integration service registered as "KORBANELAPI". The lot list sends a lot's
// weighings after closing it and withdraws them after re-opening it, inside its own transaction.
//
// This build decides, as the service's client does, whether an exchange takes place (the lines'
// integration flag for the slaughter date, the service and its resource in the registry), but it
// cannot carry one out: where an exchange would be due it fails, so the caller rolls back instead
// of reporting a lot as integrated when nothing was sent. Nothing is ever sent or logged here.
class tKorbanelApi
{
public:
    explicit tKorbanelApi(db::Database& dataBase);

    TResultado integrarPesagensAbate(double id_lote_abate, const QDate& data_abate, tOperacao operacao);

private:
    // Whether the service is in use for the date's integration orders (the gate); sets the mode.
    bool integracaoAtiva(const QDate& data_abate);
    // The resource's registry row; false when the service itself is not registered.
    bool buscaRecurso(const QString& nomeRecurso);

    db::Database& FDataBase;
    tModoOperacao FModoOperacao = tModoOperacao::tonline;
    int FServicoIdRecurso = 0;
    QString FServico;
};
