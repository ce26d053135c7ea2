// The classification card on its own: which lookup a scanned code sets and to which key.
#include "data/errors.h"
#include "weighing/core/cartao_classificacao.h"

#include <gtest/gtest.h>

using regras::AlvoCartao;

namespace {

// One row of the table below: three inputs, then the expected result. alvo and chave are compared
// only for accepted codes, so refused rows leave them as {}.
struct Caso
{
    const char* nome;
    const char* codigo;
    // Holds the length a code must have, as text: "7" accepts only codes of seven characters.
    // Blanks around it are ignored, but a sign, an empty text or a line end makes it refuse the
    // code.
    const char* stringFim; // STRING_FIM_LEITOR
    bool qualidadeHabilitada;
    bool aceito;
    AlvoCartao alvo;
    // Empty on an accepted row means that the card is recognised but its key characters are no
    // plain number.
    std::optional<qlonglong> chave;
};

} // namespace

TEST(CartaoClassificacao, TheLengthPicksTheCardsAndTheFirstCharacterTheirLookup)
{
    // In 1X00127 the first character picks the lookup and characters 3 to 6, "0012", give key 12;
    // the last one does not count. 4X10007 gives "1000" in the same way. An unknown first
    // character, or quality when disabled, still yields the key but sets no lookup. An empty code
    // is refused even when the length asked for is 0.
    const Caso casos[] = {
        {"species", "1X00127", "7", true, true, AlvoCartao::Especie, 12},
        {"destination", "2-00037", "7", true, true, AlvoCartao::Destino, 3},
        {"quality", "3 00057", "7", true, true, AlvoCartao::Qualidade, 5},
        {"quality_disabled", "3 00057", "7", false, true, AlvoCartao::Nenhum, 5},
        {"typification", "4X10007", "7", true, true, AlvoCartao::Tipificacao, 1000},
        {"other_first_character", "9X00127", "7", true, true, AlvoCartao::Nenhum, 12},
        {"letter_first", "AX00127", "7", true, true, AlvoCartao::Nenhum, 12},
        {"one_short", "1X0012", "7", true, false, {}, {}},
        {"one_long", "1X001277", "7", true, false, {}, {}},
        {"stop_text_trimmed", "1X00127", " 7 ", true, true, AlvoCartao::Especie, 12},
        {"stop_text_no_number", "1X00127", "\r\n", true, false, {}, {}},
        {"stop_text_empty", "1X00127", "", true, false, {}, {}},
        {"stop_text_signed", "1X00127", "+7", true, false, {}, {}},
        {"empty_code", "", "0", true, false, {}, {}},
        // Shorter cards hold what they have of characters 3 to 6; longer ones ignore the rest.
        {"short_card", "1X12", "4", true, true, AlvoCartao::Especie, 12},
        {"long_card", "1X0012ABC9", "10", true, true, AlvoCartao::Especie, 12},
        {"key_not_a_number", "1X00A27", "7", true, true, AlvoCartao::Especie, {}},
        {"key_with_blank", "1X 0127", "7", true, true, AlvoCartao::Especie, {}},
        {"key_with_sign", "1X-0127", "7", true, true, AlvoCartao::Especie, {}},
        {"no_key_at_all", "1X", "2", true, true, AlvoCartao::Especie, {}},
    };
    for (const Caso& c : casos) {
        // Adds the row's name to a failure message, as all rows share the same assertions.
        SCOPED_TRACE(c.nome);
        const auto cartao = regras::lerCartaoClassificacao(QString::fromLatin1(c.codigo),
                                                           QString::fromLatin1(c.stringFim), c.qualidadeHabilitada);
        // A mismatch here ends the whole table, which also keeps the lines below from reading a
        // missing card.
        ASSERT_EQ(cartao.has_value(), c.aceito);
        if (!cartao)
            continue;
        EXPECT_EQ(cartao->alvo, c.alvo);
        EXPECT_EQ(cartao->chave, c.chave);
    }
}

TEST(CartaoClassificacao, AKeyThatIsNoNumberIsAnErrorNamingIt)
{
    // Reading the card succeeds although "00A2" is no number; the error comes only when
    // chaveCartao asks for the key, and its text names both the full code and the four characters.
    const auto cartao = regras::lerCartaoClassificacao(QStringLiteral("1X00A27"), QStringLiteral("7"), true);
    ASSERT_TRUE(cartao);
    try {
        regras::chaveCartao(*cartao);
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cartão de classificação 1X00A27: '00A2' não é um valor inteiro válido"));
    }
    // The counterpart: with a valid key chaveCartao returns the number, "0012" without its leading
    // zeros.
    const auto bom = regras::lerCartaoClassificacao(QStringLiteral("1X00127"), QStringLiteral("7"), true);
    ASSERT_TRUE(bom);
    EXPECT_EQ(regras::chaveCartao(*bom), 12);
}
