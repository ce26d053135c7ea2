#pragma once

#include <QString>

namespace db {
class Database;
} // namespace db

// The endpoint of each named operation ("resource") of one registered API
// (VEGRA_MAT.INTEGRACAO_RECURSO). Remembers the id of the resource last looked up, which the
// integration log records with each exchange.
class TFMXRecursosAPI
{
public:
    // aidapi = 0: the API is the one named ANomeAPI (case-insensitive); else the one with that id.
    TFMXRecursosAPI(db::Database& database, int aidapi, const QString& ANomeAPI);

    QString EscalaAbate() { return busca(QStringLiteral("EscalaAbate")); }
    QString EnviaClassificacaoAbate() { return busca(QStringLiteral("EnviaClassificacaoAbate")); }
    QString EnviaCorrelacionamentoAbate() { return busca(QStringLiteral("EnviaCorrelacionamentoAbate")); }
    QString SolicitaCodigoBarras() { return busca(QStringLiteral("SolicitaCodigoBarras")); }
    QString CancelaPeso() { return busca(QStringLiteral("CancelaPeso")); }
    QString CancelaPesoMorto() { return busca(QStringLiteral("CancelaPesoMorto")); }
    QString AtualizaPeso() { return busca(QStringLiteral("AtualizaPeso")); }
    QString AtualizaPesoResgate() { return busca(QStringLiteral("AtualizaPesoResgate")); }
    QString ConsultaSequencialIA() { return busca(QStringLiteral("ConsultaSequencial")); }

    const QString& NOMEAPI() const { return FNOMEAPI; }
    int ULTIMOIDINTEGRACAO() const { return FULTIMOIDINTEGRACAO; }

private:
    // The trimmed endpoint; fails with "<name> , Recurso não encontrado/não cadastrado" when the
    // resource has no row or an empty endpoint.
    QString busca(const QString& nomeRecurso);

    db::Database& FDataBase;
    int FIdApi = 0;
    QString FNOMEAPI;
    int FULTIMOIDINTEGRACAO = 0;
};
