#pragma once

#include <QString>

namespace db {
class Database;
class Query;
} // namespace db

// The address of one registered integration API (VEGRA_MAT.INTEGRACAO_API), read once. Found by
// name (aidapi = 0) or by id. The login is not read here: it is read per request by whoever sends
// one, and never kept or logged.
class TFMXAutenticacao
{
public:
    TFMXAutenticacao(db::Database& database, int aidapi, const QString& ANomeAPI, int ACodigoEmpresa);

    const QString& BASEURL() const { return FBASEURL; }
    const QString& HOST() const { return FHOST; }
    const QString& PORTA() const { return FPORTA; }

private:
    QString FBASEURL;
    QString FHOST;
    QString FPORTA;
};

// Client of the ECOTRACE traceability service. This build sends no request and writes nothing to
// the integration log: every operation returns false, which the callers treat as a request the
// service did not answer (the action goes on).
class TFMXEcoTrace
{
public:
    TFMXEcoTrace(const QString& host, int porta);

    void setDataBaseNameLog(db::Database* database) { FDataBaseLog = database; }
    void setCodigoEmpresaAutenticacao(int codigoEmpresa) { FCodigoEmpresaAutenticacao = codigoEmpresa; }

    // The barcodes of the data set's slaughter records, one request per row.
    bool SolicitaCodigoBarrasEcotraceMETODO(db::Query& dados);

private:
    QString FHost;
    int FPorta = 0;
    db::Database* FDataBaseLog = nullptr;
    int FCodigoEmpresaAutenticacao = 0;
};
