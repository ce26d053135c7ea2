#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// The data layer links Qt Gui privately: a caller of LogotipoEmpresa includes <QImage> itself.
class QImage;

namespace db {
class Query;
}

// The station's global routines. Each runs its own statement on the shared connection Data_Base
// and keeps nothing between calls.

// The server's clock, as a local date and time of the server's time zone.
QDateTime DataHoraServidor();
// The database user logged in (the login, not a role taken with SET ROLE).
QString UsuarioBanco();
// The connection's current company (pkg_vegra.get_empresa); 0 when none is set.
int EmpresaAtual();
// The company's name in upper case; "<Todas>" for a code of 0 or less; empty for an unknown code.
QString NomeEmpresa(double codigoEmpresa);
// The current company's logo; a null image when there is none or anything fails (never raises).
QImage LogotipoEmpresa();

// One column of the plant configuration row (vegra.config_vegra); null when the table is empty.
// The column must be a plain name.
QVariant ValorConfiguracao(const QString& coluna);

// The first column of the first row of
//   SELECT <campoRetorno> FROM <tabela> WHERE <campoChave> = :1
//   AND (<condicao>)                      -- only when a condition is given
// with :1 the key value as text; null when no row matches. The names come from the code, never
// from an operator: the table (schema.table), the result column and the key column must be plain
// names (the key may also be upper(NAME) or lower(NAME)); they are quoted. The condition is text of
// the calling code; values it needs are bound through its own :names in `parametros`.
QVariant BuscaValor(const QString& tabela, const QString& campoRetorno, const QString& campoChave,
                    const QVariant& valorChave, const QString& condicao = {}, const QVariantMap& parametros = {});
// The statement lines BuscaValor runs.
QStringList BuscaValorSql(const QString& tabela, const QString& campoRetorno, const QString& campoChave,
                          const QString& condicao = {});

// The next value of a sequence ("schema.name"). Inside an open transaction a failure leaves that
// transaction usable. Every failure raises "Sequence <name> não existe!".
double ProximoSequencial(const QString& sequencia);

// Whether the logged-in user is a member of the role (the name compared without regard to case).
bool UsuarioPossuiPapel(const QString& papel);

// The connection's value lists for IN clauses (vegra.clausula_in).
void ApagaClausulaIn(int chave);
// Adds a value under the key: 16/32-bit integers, unsigned bytes and floating point go to NUMERO,
// dates and date-times to DATA, texts to CARACTER; any other type raises "Tipo de dado inválido!".
void GravaClausulaIn(int chave, const QVariant& valor);

// Every occurrence of `antigo` replaced by `novo`, left to right, without overlapping.
QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo);
// SubstituiTexto on each line of the query's statement.
void SubstituiTextoSQL(db::Query& query, const QString& antigo, const QString& novo);

// Whether the record being edited or inserted holds a change (false for a missing, closed or
// empty query).
bool DataSetAlterado(db::Query* query);

// This weighing station's name (upper case): the terminal's name from ClientName, or the
// computer's name when ClientName does not name a terminal.
QString NomeEstacao();
// The rule of NomeEstacao on given values (ClientName as the environment holds it).
QString NomeEstacaoDe(const QByteArray& clientName, const QString& computerName);
// The computer's name as a 16-character buffer holds it: the host name without its domain, at most
// 15 characters.
QString NomeComputador();

// Hexadecimal digits, two per byte, read as UTF-16 little-endian text; an odd or invalid tail is
// dropped.
QString HexParaTexto(const QString& hex);

// Stamps the layout's last-use date, on the named connection ("Data_Base").
void SetaDataUtilizacaoLayout(const QString& conexao, double idLayout);

// Flags read from a query of the integration registry.
bool UtilizaIntegracaoApi(db::Query& query);
int ModoOperacaoIntegracao(db::Query& query);

// The host's connection parameters: its rows of vegra.vegra_session named "*BDE*<key>", in
// n_value order, as lines "<key>=<c_value>" (every "*BDE*" removed from the name); the rows are
// deleted. LeParametrosSessao gives the lines as one text.
QStringList LeParametrosSessaoLinhas();
QString LeParametrosSessao();

namespace station {
// A plain SQL name (letters, digits, _ and $, not starting with a digit), folded to lower case
// and quoted; "schema.name" when allowDot. Throws db::Error for anything else.
QString quoteName(const QString& name, bool allowDot = false);
} // namespace station
