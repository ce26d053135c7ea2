#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace db {
class Result;
}

// The plant integration service's documents: a small JSON tree and its writer. The service takes
// the text laid out one member or element per line, CR LF, two spaces per level; Qt's indented
// form differs (spaces after ':', LF, four spaces), so the text is written here.
namespace korbanel::json {

class Valor
{
public:
    enum class Tipo
    {
        Texto,
        Numero,
        Objeto,
        Lista,
    };

    static Valor texto(const QString& valor);
    // A number already written in its final form (digits, optional sign, point, exponent).
    static Valor numero(const QString& literal);
    static Valor numero(double valor);
    static Valor objeto();
    static Valor lista();

    // Objects keep their members in the order they are added.
    Valor& membro(const QString& nome, Valor valor);
    Valor& item(Valor valor);

    Tipo tipo() const { return tipo_; }
    const QString& escalar() const { return escalar_; }
    const std::vector<QString>& nomes() const { return nomes_; }
    const std::vector<Valor>& itens() const { return itens_; }

private:
    explicit Valor(Tipo tipo) : tipo_(tipo) {}

    Tipo tipo_;
    QString escalar_;
    std::vector<QString> nomes_; // an object's member names, parallel to itens_
    std::vector<Valor> itens_;
};

// The document's text, UTF-8 encoded.
QByteArray escreve(const Valor& valor);

// A string as the service reads it: quotes, backslash and slash escaped, control characters as
// \b \t \n \f \r or \u and four upper-case hex digits, everything else as it is.
QString escapa(const QString& texto);

// A number in its shortest general form, up to 15 significant digits, with a point.
QString numeroCurto(double valor);
// An exact decimal as the server wrote it, without trailing fraction zeros ("250.50" → "250.5",
// "12.0" → "12"); its digits are never passed through a double.
QString decimalCurto(const QByteArray& texto);

// One object per row, members named by the lower-cased column names in the query's order. A null
// column is left out; integers and decimals become numbers, texts strings, dates and date-times
// "yyyy-mm-dd hh:nn:ss"; other kinds (Booleans, times, binary...) are left out.
Valor linhas(const db::Result& resultado);

} // namespace korbanel::json
