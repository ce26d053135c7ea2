#pragma once

#include <QString>

namespace db {
class Database;
} // namespace db

// The credentials and address of one registered integration API (VEGRA_MAT.INTEGRACAO_API) and the
// tax id of the company the requests are made for, read once. Found by name (aidapi = 0) or by id.
// A snapshot: made when a request needs it and dropped right after, so the password is held only
// for that long; it is never logged nor shown.
class TFMXAutenticacao
{
public:
    TFMXAutenticacao(db::Database& database, int aidapi, const QString& ANomeAPI, int ACodigoEmpresa);

    const QString& EMAIL() const { return FEMAIL; }
    const QString& SENHA() const { return FSENHA; }
    const QString& CNPJ() const { return FCNPJ; }
    const QString& BASEURL() const { return FBASEURL; }
    const QString& HOST() const { return FHOST; }
    const QString& PORTA() const { return FPORTA; }
    const QString& DBNAME() const { return FDBNAME; }

private:
    QString FEMAIL;
    QString FSENHA;
    QString FCNPJ;
    QString FBASEURL;
    QString FHOST;
    QString FPORTA;
    QString FDBNAME;
};

namespace integracoes {

// Why a registered base address cannot be used, for the operator; empty when it can. It must be
// http or https with a host and a port (1 to 65535) and nothing after them: the operations add
// their own paths, and a login written into the address would end up in logs.
QString problemaEnderecoBase(const QString& url, const QString& nomeApi);

} // namespace integracoes
