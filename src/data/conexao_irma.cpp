/*
 * Copies the connection parameters and role of an open connection into plain strings, from which
 * further sessions can be opened later. de() is the only step that uses the origin; abre() works
 * from the strings alone, so it can run on another thread, and each call gives the caller a new
 * connection to own.
 */
#include "data/conexao_irma.h"

#include "data/database.h"
#include "data/errors.h"

#include <QCoreApplication>
#include <libpq-fe.h>

namespace db {

namespace {

// A value in a libpq keyword list: quoted, with its quotes and backslashes escaped.
QString valorConninfo(const char* valor)
{
    QString v = QString::fromUtf8(valor);
    // Backslashes go first: a'b becomes a\'b, and in the other order the backslash added for the
    // quote would itself be doubled.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

} // namespace

ConexaoIrma ConexaoIrma::de(Database& origem)
{
    ConexaoIrma irma;
    // Without a connection the result is empty: valida() is false and abre() throws.
    if (!origem.isConnected())
        return irma;
    PQconninfoOption* opcoes = PQconninfo(origem.handle());
    if (!opcoes)
        throw Error(QCoreApplication::translate("db", "Sem memória para ler os parâmetros da conexão"));
    QStringList partes;
    for (PQconninfoOption* o = opcoes; o->keyword; ++o) {
        if (!o->val || !*o->val)
            continue;
        // Not a replication link, even if the origin was one.
        if (qstrcmp(o->keyword, "replication") == 0)
            continue;
        partes << QString::fromLatin1(o->keyword) + QLatin1Char('=') + valorConninfo(o->val);
    }
    PQconninfoFree(opcoes);
    irma.conninfo_ = partes.join(QLatin1Char(' '));
    // Asked after the option list is freed, since exec can throw and the list would leak.
    const Result papeis = origem.exec(QStringLiteral("SELECT current_user::text, session_user::text"));
    if (papeis.rowCount() > 0 && papeis.value(0, 0).toString() != papeis.value(0, 1).toString())
        irma.papel_ = papeis.value(0, 0).toString();
    return irma;
}

std::unique_ptr<Database> ConexaoIrma::abre() const
{
    if (conninfo_.isEmpty())
        throw Error(QCoreApplication::translate("db", "Não há conexão aberta com o banco de dados"));
    auto conexao = std::make_unique<Database>();
    conexao->open(conninfo_);
    conexao->exec(QStringLiteral("SELECT vegra.set_nls_parameters()"));
    if (!papel_.isEmpty()) {
        // An identifier quoted by libpq, never spliced as read.
        const QByteArray papel = papel_.toUtf8();
        char* citado = PQescapeIdentifier(conexao->handle(), papel.constData(), size_t(papel.size()));
        if (!citado)
            throw Error(QCoreApplication::translate("db", "Papel de conexão inválido: %1").arg(papel_));
        const QString comando = QStringLiteral("SET ROLE ") + QString::fromUtf8(citado);
        // Freed before the command runs, as exec can throw; comando already holds its own copy.
        PQfreemem(citado);
        conexao->exec(comando);
    }
    return conexao;
}

} // namespace db
