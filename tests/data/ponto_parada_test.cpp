// The kill points' variable: a name, and at which pass; a pass that is not a whole number from 1 up
// arms nothing.
#include "data/ponto_parada.h"

#include <gtest/gtest.h>

namespace {

TEST(PontoParada, TheVariableArmsAPointOnlyWhenItIsWhole)
{
    const struct
    {
        const char* valor;
        const char* nome;
        int passagem;
    } casos[] = {
        {"", "", 1},
        {"pesagem.antes-commit", "pesagem.antes-commit", 1},
        {"pesagem.antes-commit:3", "pesagem.antes-commit", 3},
        {"pesagem.antes-commit:x", "", 1},
        {"pesagem.antes-commit:0", "", 1},
        {"pesagem.antes-commit:-2", "", 1},
        {"pesagem.antes-commit:", "", 1},
    };
    for (const auto& c : casos) {
        const station::AlvoParada a = station::leAlvoParada(c.valor);
        EXPECT_EQ(a.nome, QByteArray(c.nome)) << c.valor;
        EXPECT_EQ(a.passagem, c.passagem) << c.valor;
    }
}

} // namespace
