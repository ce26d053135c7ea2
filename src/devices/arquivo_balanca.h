#pragma once

#include "devices/decimal.h"

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace station {

// The scale file another program writes for a station that does not talk to its scale: the first
// line holds, in its characters 4 to 9, the weight in tenths of a kilogram (digits, blanks allowed).
// A line too short or with anything else there is not a reading (the writer may be half-way).
std::optional<Decimal> pesoDaLinhaArquivo(QByteArrayView linha);

// One look at the scale file: taken away whole (renamed first, so that the writer's next reading
// starts a new file and never mixes with this one), read, removed.
struct LeituraArquivo
{
    enum class Estado
    {
        Ausente,  // no file: nothing to read this time
        Lida,     // peso holds the reading
        Invalida, // a file without a reading (half-written, garbage): removed, nothing read
        Erro,     // the path cannot be a scale file (a folder, a link elsewhere): erro says why
    };
    Estado estado = Estado::Ausente;
    std::optional<Decimal> peso;
    QString erro;
};
LeituraArquivo leArquivoBalanca(const QString& caminho);

// Two consecutive readings make a weight when they differ by at most 0.2 kg; the later one is the
// weight taken. Forgotten when the scale is seen empty or a weight was taken.
class ParLeituras
{
public:
    // The reading taken, when this one and the one before agree.
    std::optional<Decimal> adiciona(const Decimal& leitura);
    void reinicia() { m_anterior.reset(); }

private:
    std::optional<Decimal> m_anterior;
};

} // namespace station
