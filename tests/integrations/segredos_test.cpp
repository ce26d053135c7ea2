// Secrets blanked in what is logged or shown, in every form a service may echo them.
#include "integrations/segredos.h"

#include <gtest/gtest.h>

namespace {

// `nome` only labels a failure; `texto` goes in and `esperado` is the whole text that has to come
// out, so damage around the password shows too.
struct Caso
{
    const char* nome;
    QString texto;
    QString esperado;
};

TEST(Segredos, EveryFormOfAPasswordIsBlankedAndAShortOneOnlyAsAWholeValue)
{
    const QString senha = QStringLiteral("pa\"ss/w\u00f6rd");
    // Basic authentication encodes user and password together, so the password's own text does not
    // occur in it. That is why the user name "ana" is passed to semSegredos() as well.
    const QString basico = QString::fromLatin1(QByteArray("ana:").append(senha.toUtf8()).toBase64());
    const Caso casos[] = {
        {"as written", QStringLiteral("senha=") + senha + QStringLiteral(";"), QStringLiteral("senha=***;")},
        {"JSON escaped", QStringLiteral(R"({"eco":"pa\"ss/w\u00f6rd"})").replace(QStringLiteral("\\u00f6"), QStringLiteral("\u00f6")),
         QStringLiteral(R"({"eco":"***"})")},
        {"JSON with \\/", QStringLiteral(R"({"eco":"pa\"ss\/w)") + QStringLiteral("\u00f6") + QStringLiteral(R"(rd"})"),
         QStringLiteral(R"({"eco":"***"})")},
        {"JSON \\u escapes", QStringLiteral(R"({"eco":"pa\"ss\/w\u00f6rd"})"), QStringLiteral(R"({"eco":"***"})")},
        {"JSON \\u upper case", QStringLiteral(R"({"eco":"pa\"ss/w\u00F6rd"})"), QStringLiteral(R"({"eco":"***"})")},
        {"percent-encoded", QStringLiteral("senha=pa%22ss%2Fw%C3%B6rd&x=1"), QStringLiteral("senha=***&x=1")},
        {"Basic credential", QStringLiteral("Authorization: Basic ") + basico, QStringLiteral("Authorization: Basic ***")},
        {"nothing secret", QStringLiteral("{\"msg\":\"ok\"}"), QStringLiteral("{\"msg\":\"ok\"}")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(integracoes::semSegredos(c.texto, {senha}, QStringLiteral("ana")).toStdString(),
                  c.esperado.toStdString())
            << c.nome;

    // A three-letter password: only a JSON value that is exactly it, never the same letters elsewhere.
    EXPECT_EQ(integracoes::semSegredos(QStringLiteral(R"({"senha":"abc","x":"abcd","y":"xabc"} abc)"),
                                       {QStringLiteral("abc")})
                  .toStdString(),
              std::string(R"({"senha":"***","x":"abcd","y":"xabc"} abc)"));
    // Null passwords must leave the text alone, although an empty string can be found at every
    // position of a text.
    EXPECT_EQ(integracoes::semSegredos(QStringLiteral("texto"), {QString(), QString()}).toStdString(), "texto");
}

} // namespace
