/*
 * Turns a scanned card code into the lookup it addresses and a numeric key. lerCartaoClassificacao
 * refuses a code of the wrong length by returning no card, while a bad key still yields a card and
 * fails only when chaveCartao is asked for it.
 */
#include "weighing/core/cartao_classificacao.h"

#include "data/errors.h"

#include <QCoreApplication>

namespace regras {

namespace {

// Digits only: no sign, blank or base prefix.
std::optional<qlonglong> numero(const QString& texto)
{
    // Eighteen digits fit a qlonglong whatever they are, so the conversion below cannot overflow.
    if (texto.isEmpty() || texto.size() > 18)
        return std::nullopt;
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return texto.toLongLong();
}

AlvoCartao alvoDe(QChar c)
{
    switch (c.unicode()) {
    case '1':
        return AlvoCartao::Especie;
    case '2':
        return AlvoCartao::Destino;
    case '3':
        return AlvoCartao::Qualidade;
    case '4':
        return AlvoCartao::Tipificacao;
    }
    return AlvoCartao::Nenhum;
}

} // namespace

std::optional<CartaoClassificacao> lerCartaoClassificacao(const QString& codigo, const QString& stringFimLeitor,
                                                          bool qualidadeHabilitada)
{
    const std::optional<qlonglong> tamanho = numero(stringFimLeitor.trimmed());
    // The empty test also protects at(0) below when the configured length is "0".
    if (codigo.isEmpty() || !tamanho || codigo.size() != *tamanho)
        return std::nullopt;
    CartaoClassificacao cartao;
    cartao.codigo = codigo;
    cartao.alvo = alvoDe(codigo.at(0));
    if (cartao.alvo == AlvoCartao::Qualidade && !qualidadeHabilitada)
        cartao.alvo = AlvoCartao::Nenhum;
    // With length "6", "1X0042" gives Especie, text "0042" and key 42. A shorter code leaves fewer
    // characters here, or none, and then no key.
    cartao.textoChave = codigo.mid(2, 4);
    cartao.chave = numero(cartao.textoChave);
    return cartao;
}

qlonglong chaveCartao(const CartaoClassificacao& cartao)
{
    if (!cartao.chave)
        throw db::Error(QCoreApplication::translate("LeitorCartoes",
                                                    "Cartão de classificação %1: '%2' não é um valor inteiro válido")
                            .arg(cartao.codigo, cartao.textoChave));
    return *cartao.chave;
}

} // namespace regras
