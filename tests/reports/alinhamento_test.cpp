/*
 * Checks the helpers that lay out report columns by feeding them tables of inputs and comparing
 * the exact strings. Text helpers pad or cut, while number helpers let a value outgrow its column,
 * so each group has its own cases.
 */
#include "reports/alinhamento.h"

#include <QString>
#include <gtest/gtest.h>

using namespace reports;

namespace {

struct Alinhamento
{
    const char* texto;
    int largura;
    const char* esquerda;
    const char* direita;
};

TEST(AlinhamentoTest, BlanksCountTheTextAsGivenAndLongTextsAreCut)
{
    // The padding is the width minus the untrimmed length, added to the trimmed text, so a result
    // can be narrower than the width. " LOTE  : " has 9 characters, so width 10 adds one blank to
    // the 7 that remain and gives 8.
    const Alinhamento casos[] = {
        {" LOTE  : ", 10, "LOTE  : ", " LOTE  :"},
        {" = ", 4, "= ", " ="},
        {"Sequencia: ", 10, "Sequencia:", "Sequencia:"},
        {"HORA ", 6, "HORA ", " HORA"},
        {"BOI", 5, "BOI  ", "  BOI"},
        {"FRIGORIFICO MODELO", 5, "FRIGO", "FRIGO"},
        {"\tA", 3, "\tA ", " \tA"}, // only blanks are trimmed
        {"", 3, "   ", "   "},
    };
    for (const Alinhamento& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(AlinhaEsquerda(QString::fromUtf8(c.texto), c.largura), QString::fromUtf8(c.esquerda));
        EXPECT_EQ(AlinhaDireita(QString::fromUtf8(c.texto), c.largura), QString::fromUtf8(c.direita));
    }
    EXPECT_EQ(Espacos(-2), QString());
    EXPECT_EQ(RepeteCaractere(QLatin1Char('='), 3), QStringLiteral("==="));
}

TEST(AlinhamentoTest, NumbersFollowTheReportPatternsWithPointAndComma)
{
    struct Caso
    {
        double valor;
        const char* peso;   // 000.0
        const char* num;    // ########0.0
        const char* milhar; // #,###,##0.0
    };
    // 0.15 is stored slightly below its decimal value, yet must print as 0.2. 999.96 rounds up
    // into a fourth digit, which shows that 000.0 sets a minimum of digits and that the comma
    // follows the rounded value.
    const Caso casos[] = {
        {0, "000.0", "0.0", "0.0"},
        {5.25, "005.3", "5.3", "5.3"}, // halves away from zero
        {0.15, "000.2", "0.2", "0.2"},
        {123.44, "123.4", "123.4", "123.4"},
        {999.96, "1000.0", "1000.0", "1,000.0"},
        {125000, "125000.0", "125000.0", "125,000.0"},
        {1234567.8, "1234567.8", "1234567.8", "1,234,567.8"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(formataPeso(c.valor), QString::fromUtf8(c.peso));
        EXPECT_EQ(formataNum(c.valor), QString::fromUtf8(c.num));
        EXPECT_EQ(formataMilhar(c.valor), QString::fromUtf8(c.milhar));
    }
    EXPECT_EQ(formataInteiro(7, 4), QStringLiteral("0007"));
    EXPECT_EQ(formataInteiro(123456, 4), QStringLiteral("123456"));
}

TEST(AlinhamentoTest, ANumberWiderThanItsColumnIsPrintedWhole)
{
    // Unlike AlinhaDireita, which would cut these 8 characters to 7, this keeps them all.
    EXPECT_EQ(NumeroDireita(QStringLiteral("125000.0"), 7), QStringLiteral("125000.0"));
    EXPECT_EQ(NumeroDireita(QStringLiteral("1,000.0"), 7), QStringLiteral("1,000.0"));
    EXPECT_EQ(NumeroDireita(QStringLiteral("12.5"), 7), QStringLiteral("   12.5"));
}

} // namespace
