// The translation files against the sources: every text the operator can read has a finished
// Spanish and English entry, and the library's languages give those entries.
#include "data/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// One message of a translation file as leTs keeps it. A plain message leaves formas empty and has
// its whole text in traducao. A plural one repeats its first form in traducao, so a plural entry
// without forms has an empty traducao and fails the check for empty texts.
struct Entrada
{
    QString traducao; // the first form of a plural entry
    QString tipo;     // "unfinished", "vanished", "obsolete"; empty when finished
    QStringList formas; // a plural (%n) entry's forms, singular first
};

using Chave = std::pair<QString, QString>; // context, source text
using Entradas = std::map<Chave, Entrada>;

// An element's text; lupdate writes a carriage return as <byte value="xd"/>.
QString textoTs(QXmlStreamReader& xml)
{
    // The reader must stand on the element's start tag and is left on its end tag. The text comes
    // in pieces, since a byte element splits it, so they are joined here.
    QString texto;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            texto += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("byte")) {
                const QString valor = xml.attributes().value(QLatin1String("value")).toString();
                // An x prefix marks a hexadecimal value: "xd" is read as "d" in base 16, which is
                // 13, the carriage return. Without the prefix the digits are decimal, so "13"
                // gives the same character.
                texto += QChar(valor.startsWith(QLatin1Char('x')) ? valor.mid(1).toUInt(nullptr, 16) : valor.toUInt());
            }
            break;
        case QXmlStreamReader::EndElement:
            // The end of a byte element lies inside the text, so reading goes on. The first other
            // end tag closes the element the caller asked for.
            if (xml.name() != QLatin1String("byte"))
                return texto;
            break;
        default:
            break;
        }
    }
    return texto;
}

// Reads the file as a stream, holding the last context and source text until the translation that
// belongs to them arrives, so it relies on name and source coming before translation. A file that
// does not open is a test failure and gives an empty map.
Entradas leTs(const QString& caminho)
{
    Entradas entradas;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << caminho.toStdString();
        return entradas;
    }
    QXmlStreamReader xml(&arquivo);
    QString contexto, fonte;
    bool plural = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            contexto = textoTs(xml);
        } else if (xml.name() == QLatin1String("message")) {
            // Set anew at each message, so a plural message does not turn the plain ones after it
            // into plurals.
            plural = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (xml.name() == QLatin1String("source")) {
            fonte = textoTs(xml);
        } else if (xml.name() == QLatin1String("translation")) {
            Entrada e;
            e.tipo = xml.attributes().value(QLatin1String("type")).toString();
            if (plural) {
                // textoTs consumes each numerusform up to its own end tag, so the next translation
                // end tag seen here closes the whole list of forms.
                while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement &&
                                         xml.name() == QLatin1String("translation")))
                    if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                        e.formas << textoTs(xml);
                e.traducao = e.formas.value(0);
            } else {
                e.traducao = textoTs(xml);
            }
            // The key is the context and the source text alone. If a pair occurs twice in the
            // file, the later entry replaces the earlier one.
            entradas[{contexto, fonte}] = e;
        }
    }
    // atEnd() is also true after a parse error, so without this check a malformed file would pass
    // for a short one.
    EXPECT_FALSE(xml.hasError()) << caminho.toStdString() << ": " << xml.errorString().toStdString();
    return entradas;
}

// What lupdate finds in the sources today, as the update_translations target would.
Entradas textosDasFontes(const QString& idioma)
{
    // The folder is deleted on return, which is possible because leTs has copied the entries into
    // the map by then. The caller uses only the keys of this map.
    QTemporaryDir pasta;
    const QString ts = pasta.filePath(QStringLiteral("fontes_%1.ts").arg(idioma));
    const QString src = QStringLiteral(STATION_SOURCE_DIR "/src");
    QProcess lupdate;
    lupdate.start(QStringLiteral(STATION_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-recursive"), src, QStringLiteral("-I"), src,
                   QStringLiteral("-I"), QStringLiteral(STATION_SOURCE_DIR "/include"),
                   QStringLiteral("-source-language"), QStringLiteral("pt_BR"), QStringLiteral("-target-language"),
                   idioma, QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-ts"), ts});
    // The function returns a value, so these checks cannot be ASSERTs, which need a void function.
    // After a failure the reading still runs and reports its own.
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    return leTs(ts);
}

// Collects the numbered placeholders as a set, so a translation may reorder or repeat them, and
// %L1 counts as %1: "%2 de %L1" gives {%2, %1}. %n has no digit and is not collected.
QSet<QString> marcadores(const QString& texto)
{
    static const QRegularExpression marcador(QStringLiteral("%L?\\d+"));
    QSet<QString> r;
    for (const auto& m : marcador.globalMatch(texto))
        r << m.captured().remove(QLatin1Char('L'));
    return r;
}

// The number is what setActiveLanguage takes; the code names the .ts file and is lupdate's target
// language. Number 1, the Portuguese of the sources, has no file to check and is left out.
const struct Idioma
{
    int numero;
    const char* codigo;
} kIdiomas[] = {{2, "es"}, {3, "en"}};

std::string nome(const Chave& k)
{
    return (k.first + QStringLiteral(" | ") + k.second).toStdString();
}

// Each text of the sources, in each language: listed, finished, not empty, and with the same
// placeholders as the Portuguese. Nothing is listed that the sources no longer have.
TEST(Translations, EveryTextOfTheSourcesIsTranslated)
{
    for (const Idioma& idioma : kIdiomas) {
        const QString codigo = QString::fromLatin1(idioma.codigo);
        SCOPED_TRACE(idioma.codigo);
        const Entradas fontes = textosDasFontes(codigo);
        const Entradas arquivo = leTs(QStringLiteral(STATION_SOURCE_DIR "/translations/station_%1.ts").arg(codigo));
        // Guards against a scan that found next to nothing: the loop over the sources would then
        // pass without checking much.
        ASSERT_GT(fontes.size(), 400u);
        for (const auto& [chave, _] : fontes) {
            const auto it = arquivo.find(chave);
            if (it == arquivo.end()) {
                ADD_FAILURE() << "not in station_" << idioma.codigo << ".ts: " << nome(chave);
                continue;
            }
            const Entrada& e = it->second;
            EXPECT_TRUE(e.tipo.isEmpty()) << e.tipo.toStdString() << ": " << nome(chave);
            EXPECT_FALSE(e.traducao.trimmed().isEmpty()) << "empty: " << nome(chave);
            for (const QString& forma : e.formas) {
                EXPECT_FALSE(forma.trimmed().isEmpty()) << "empty plural form: " << nome(chave);
                EXPECT_EQ(marcadores(forma), marcadores(chave.second)) << nome(chave) << " -> " << forma.toStdString();
            }
            EXPECT_EQ(marcadores(e.traducao), marcadores(chave.second))
                << nome(chave) << " -> " << e.traducao.toStdString();
        }
        // The opposite direction: leTs keeps entries whatever their type, so one still in the file
        // but marked vanished or obsolete is reported here too.
        for (const auto& [chave, _] : arquivo)
            EXPECT_TRUE(fontes.count(chave)) << "gone from the sources: " << nome(chave);
    }
}

// The compiled languages, installed as the station installs them, give every entry of the files.
TEST(Translations, TheLibrarysLanguagesGiveTheFilesTranslations)
{
    station::LanguageDispatcher dispatcher;
    for (const Idioma& idioma : kIdiomas) {
        SCOPED_TRACE(idioma.codigo);
        const Entradas arquivo =
            leTs(QStringLiteral(STATION_SOURCE_DIR "/translations/station_%1.ts").arg(QLatin1String(idioma.codigo)));
        ASSERT_FALSE(arquivo.empty());
        dispatcher.setActiveLanguage(idioma.numero);
        for (const auto& [chave, e] : arquivo) {
            // A plural entry is asked for with a count: 1 must give formas[0] and 2 formas[1],
            // with %n replaced, so a second form "%n labels" is expected as "2 labels". value()
            // returns a copy, so the replacement leaves the entry unchanged, and it gives an empty
            // text where a form is absent.
            if (e.formas.isEmpty()) {
                EXPECT_EQ(
                    QCoreApplication::translate(chave.first.toUtf8().constData(), chave.second.toUtf8().constData()),
                    e.traducao)
                    << nome(chave);
                continue;
            }
            // One and two take the singular and the plural form, the count in place of %n.
            for (int n : {1, 2})
                EXPECT_EQ(QCoreApplication::translate(chave.first.toUtf8().constData(),
                                                      chave.second.toUtf8().constData(), nullptr, n),
                          e.formas.value(n - 1).replace(QStringLiteral("%n"), QString::number(n)))
                    << nome(chave) << " n=" << n;
        }
    }
    // QCoreApplication::translate looks in translators installed for the whole process, so the
    // language goes back to Portuguese before other tests run.
    dispatcher.setActiveLanguage(1);
}

// A few texts the operator reads, as the plant reads them.
TEST(Translations, KnownTextsInEachLanguage)
{
    // The languages alternate from row to row, so each switch must also take away the texts of the
    // one before. The last row returns to language 1, where the source text itself must come back.
    const struct
    {
        int idioma;
        const char* contexto;
        const char* texto;
        const char* esperado;
    } casos[] = {
        {3, "TCF_PesagemAbateDetalhe", "Impressão Simultânea", "Simultaneous Printing"},
        {2, "TCF_PesagemAbateDetalhe", "Impressão Simultânea", "Impresión Simultánea"},
        {3, "TCF_PesagemAbateDetalhe", "Ver Etiqueta", "View Label"},
        {3, "Etiquetas", "Problemas ao enviar dados para a impressora !", "Problems sending data to the printer!"},
        {2, "Etiquetas", "Problemas ao enviar dados para a impressora !", "¡Problemas al enviar datos a la impresora!"},
        {1, "TCF_PesagemAbateDetalhe", "Impressão Simultânea", "Impressão Simultânea"},
    };
    station::LanguageDispatcher dispatcher;
    for (const auto& c : casos) {
        dispatcher.setActiveLanguage(c.idioma);
        EXPECT_EQ(QCoreApplication::translate(c.contexto, c.texto), QString::fromUtf8(c.esperado))
            << c.idioma << " " << c.texto;
    }
    dispatcher.setActiveLanguage(1);
}

} // namespace
