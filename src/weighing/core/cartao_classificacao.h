#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The classification card the operator scans on the weighing screen: character 1 says which
// lookup it sets, characters 3 to 6 hold the key; character 2 is not used. The card's length is
// fixed by the station's reader settings.
namespace regras {

enum class AlvoCartao
{
    Nenhum,      // a first character no lookup answers to
    Especie,     // "1": species / gender
    Destino,     // "2": destination
    Qualidade,   // "3": carcass quality (only while its lookup is enabled)
    Tipificacao, // "4": carcass typification
};

struct CartaoClassificacao
{
    QString codigo; // as read
    AlvoCartao alvo = AlvoCartao::Nenhum;
    QString textoChave;             // characters 3 to 6 as read
    std::optional<qlonglong> chave; // the key they hold; none when they are not a number
};

// The card a code holds (the code as read, trimmed): none when its length is not the number
// stringFimLeitor holds (a text that is no number accepts no card). A quality card while quality
// may not be chosen selects nothing.
std::optional<CartaoClassificacao> lerCartaoClassificacao(const QString& codigo, const QString& stringFimLeitor,
                                                          bool qualidadeHabilitada);

// The key of a card; throws db::Error naming the text when it is not a number.
qlonglong chaveCartao(const CartaoClassificacao& cartao);

} // namespace regras
