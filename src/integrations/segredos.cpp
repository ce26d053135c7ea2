/*
 * Blanks secrets in a text before it is logged or shown. Secrets of at least kMinimoSegredo
 * characters are replaced wherever they occur, in plain, JSON-escaped, percent-encoded and, with a
 * user name, base64 form. Shorter ones could match inside ordinary words, so they are replaced
 * just where they make up a whole JSON string.
 */
#include "integrations/segredos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace integracoes {

namespace {

const QString kOculto = QStringLiteral("***");

// The forms a JSON writer may give the text: minimal escapes, "/" escaped, everything beyond ASCII
// as \uXXXX (either case).
QStringList formasJson(const QString& s)
{
    QString minimo;
    QString ascii;
    QString asciiMaiusculo;
    for (const QChar c : s) {
        QString e;
        switch (c.unicode()) {
        case '"':
            e = QStringLiteral("\\\"");
            break;
        case '\\':
            e = QStringLiteral("\\\\");
            break;
        case '\b':
            e = QStringLiteral("\\b");
            break;
        case '\f':
            e = QStringLiteral("\\f");
            break;
        case '\n':
            e = QStringLiteral("\\n");
            break;
        case '\r':
            e = QStringLiteral("\\r");
            break;
        case '\t':
            e = QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                e = QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                e = c;
        }
        minimo += e;
        const QString hex = QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        ascii += c.unicode() >= 0x7F ? QStringLiteral("\\u") + hex : e;
        asciiMaiusculo += c.unicode() >= 0x7F ? QStringLiteral("\\u") + hex.toUpper() : e;
    }
    // The escapes added above contain no slash, so this changes just the slashes of the secret
    // itself.
    QString barra = minimo;
    barra.replace(QLatin1Char('/'), QStringLiteral("\\/"));
    QString asciiBarra = ascii;
    asciiBarra.replace(QLatin1Char('/'), QStringLiteral("\\/"));
    QString maiusculoBarra = asciiMaiusculo;
    maiusculoBarra.replace(QLatin1Char('/'), QStringLiteral("\\/"));
    return {minimo, barra, ascii, asciiBarra, asciiMaiusculo, maiusculoBarra};
}

// Every JSON string token of the text whose value is one of the secrets becomes "***".
QString semValoresJson(const QString& texto, const QSet<QString>& segredos)
{
    // A backslash is matched together with the character after it, so an escaped quote does not
    // end the token.
    static const QRegularExpression token(QStringLiteral(R"("(?:[^"\\]|\\.)*")"));
    QString saida;
    qsizetype desde = 0;
    for (const QRegularExpressionMatch& m : token.globalMatch(texto)) {
        const QJsonDocument d = QJsonDocument::fromJson((QLatin1Char('[') + m.captured() + QLatin1Char(']')).toUtf8());
        if (!d.isArray() || !segredos.contains(d.array().at(0).toString()))
            continue;
        saida += texto.mid(desde, m.capturedStart() - desde) + QLatin1Char('"') + kOculto + QLatin1Char('"');
        // Text before desde is already copied; tokens that do not match are carried along with the
        // next piece.
        desde = m.capturedEnd();
    }
    return saida + texto.mid(desde);
}

} // namespace

QString semSegredos(QString texto, const QStringList& segredos, const QString& usuario)
{
    QSet<QString> curtos;
    QStringList formas;
    for (const QString& s : segredos) {
        // An empty search text would match at every position.
        if (s.isEmpty())
            continue;
        if (s.size() < kMinimoSegredo) {
            curtos << s;
            continue;
        }
        formas << s << formasJson(s) << QString::fromLatin1(QUrl::toPercentEncoding(s));
        // The token of HTTP basic authentication encodes user, colon and password together, so the
        // password's own forms would not find it.
        if (!usuario.isEmpty())
            formas << QString::fromLatin1((usuario + QLatin1Char(':') + s).toUtf8().toBase64());
    }
    // Longest first: a form that holds another is blanked whole.
    std::sort(formas.begin(), formas.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    formas.removeDuplicates();
    for (const QString& f : formas)
        texto.replace(f, kOculto);
    // Member names are string tokens too, so one equal to a short secret is also blanked.
    if (!curtos.isEmpty())
        texto = semValoresJson(texto, curtos);
    return texto;
}

} // namespace integracoes
