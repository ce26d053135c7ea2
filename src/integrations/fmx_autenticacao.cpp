/*
 * Looks up a company's tax id and one service's login and address in the database, and judges
 * whether a registered address is usable. The constructor does all the reading, so an object that
 * exists has a base address that is not blank; a blank one throws instead. It does not check the
 * form of that address: problemaEnderecoBase does so separately, and the caller has to ask it
 * before sending anything.
 */
#include "integrations/fmx_autenticacao.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/sql_text.h"
#include "integrations/http_sincrono.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

const char kEmpresa[] = "SELECT cgc FROM vegra_fis.empresa WHERE codigo_empresa = $1";

// By name only when no id is given; by id whatever the name. The password is not readable from the
// table by a station's role: the function hands out this one service's credentials.
const char kApi[] = "SELECT usuario, senha, url FROM vegra_mat.credencial_api($1, CAST($2 AS integer))";

// Only the first row counts. No row and a NULL column both come out as an empty string, so callers
// cannot tell them apart.
QString texto(const db::Result& r, int coluna)
{
    return r.rowCount() == 0 || r.isNull(0, coluna) ? QString() : QString::fromUtf8(r.text(0, coluna));
}

} // namespace

TFMXAutenticacao::TFMXAutenticacao(db::Database& database, int aidapi, const QString& ANomeAPI, int ACodigoEmpresa)
{
    const db::Result empresa = database.exec(QString::fromLatin1(kEmpresa), {ACodigoEmpresa});
    FCNPJ = texto(empresa, 0);
    // Keeps only the tax id's digits when it is stored with punctuation: "12.345.678/0001-90"
    // becomes "12345678000190".
    FCNPJ.remove(QLatin1Char('/')).remove(QLatin1Char('-')).remove(QLatin1Char('.'));

    const db::Result api = database.exec(QString::fromLatin1(kApi), {ANomeAPI, aidapi});
    FEMAIL = texto(api, 0);
    FSENHA = texto(api, 1);
    FBASEURL = texto(api, 2);
    if (FBASEURL.trimmed().isEmpty())
        throw db::Error(QCoreApplication::translate("TFMXAutenticacao", "Atenção! URL não informada na API ECOTRACE"));
    // scheme://host:port/path: the host, and at most 10 characters after its ':'.
    QString resto = FBASEURL;
    const int barras = resto.indexOf(QLatin1String("//"));
    if (barras >= 0)
        resto = resto.mid(barras + 2);
    const int doisPontos = resto.indexOf(QLatin1Char(':'));
    if (doisPontos >= 0) {
        FHOST = resto.left(doisPontos);
        FPORTA = resto.mid(doisPontos + 1, 10);
    } else {
        FHOST = resto;
    }
    FDBNAME = QStringLiteral("Data_Base");
}

namespace integracoes {

QString problemaEnderecoBase(const QString& url, const QString& nomeApi)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    const bool valido = u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
                        !u.host().isEmpty() && u.port() >= 1 && u.port() <= 65535 &&
                        (u.path().isEmpty() || u.path() == QLatin1String("/")) && !u.hasQuery() && !u.hasFragment() &&
                        u.userInfo().isEmpty();
    if (valido)
        return {};
    // An address that cannot be parsed shows as "?", so its raw text, which might hold a login, is
    // not repeated to the operator.
    return QCoreApplication::translate("TFMXAutenticacao",
                                       "Atenção! O endereço cadastrado para a API %1 (%2) não é válido. Informe "
                                       "protocolo, servidor e porta, sem caminho (ex.: https://servidor:8443).")
        .arg(nomeApi, u.isValid() ? urlParaLog(u) : QStringLiteral("?"));
}

} // namespace integracoes
