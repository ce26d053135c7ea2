/*
 * Builds the fixed-width text of a printed line from two groups of helpers. The column functions
 * trim blanks, then cut or pad to a width; the number functions share comDecimal, which rounds to
 * whole tenths first and then works on integer digits, so the locale has no part in the result.
 */
#include "reports/alinhamento.h"

#include <cmath>

namespace reports {

namespace {

QString semBrancos(const QString& texto)
{
    qsizetype i = 0;
    qsizetype f = texto.size();
    while (i < f && texto.at(i) == QLatin1Char(' '))
        ++i;
    while (f > i && texto.at(f - 1) == QLatin1Char(' '))
        --f;
    return texto.mid(i, f - i);
}

// Tenths, halves away from zero as the report always rounded; the nudge keeps 0.15 from reading
// as 0.1499999.
long long decimos(double valor)
{
    const double d = valor * 10.0;
    return std::llround(d + (d >= 0 ? 1e-7 : -1e-7));
}

QString comDecimal(double valor, int minimoInteiro, bool milhar)
{
    const long long t = decimos(valor);
    // The sign is taken after rounding: -0.04 becomes 0 tenths and prints "0.0", not "-0.0".
    const bool negativo = t < 0;
    const unsigned long long a = negativo ? -static_cast<unsigned long long>(t) : static_cast<unsigned long long>(t);
    QString inteiro = QString::number(a / 10);
    if (inteiro.size() < minimoInteiro)
        inteiro = QString(minimoInteiro - inteiro.size(), QLatin1Char('0')) + inteiro;
    // Working from the right keeps the remaining positions valid: 1234567 gets a comma at 4, then
    // at 1, giving 1,234,567.
    if (milhar)
        for (qsizetype p = inteiro.size() - 3; p > 0; p -= 3)
            inteiro.insert(p, QLatin1Char(','));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char('.') + QString::number(a % 10);
}

} // namespace

QString AlinhaEsquerda(const QString& texto, int w)
{
    const QString t = semBrancos(texto);
    if (t.size() > w)
        return t.left(w);
    return t + Espacos(w - int(texto.size()));
}

QString AlinhaDireita(const QString& texto, int w)
{
    const QString t = semBrancos(texto);
    if (t.size() > w)
        return t.left(w);
    return Espacos(w - int(texto.size())) + t;
}

QString Espacos(int n)
{
    return RepeteCaractere(QLatin1Char(' '), n);
}

QString RepeteCaractere(QChar c, int n)
{
    // A negative count reaches here when outer blanks make the given text longer than its column;
    // it yields no padding.
    return n > 0 ? QString(n, c) : QString();
}

QString NumeroDireita(const QString& numero, int w)
{
    return numero.size() > w ? numero : AlinhaDireita(numero, w);
}

QString formataInteiro(long long valor, int digitos)
{
    QString s = QString::number(valor < 0 ? -valor : valor);
    if (s.size() < digitos)
        s = QString(digitos - s.size(), QLatin1Char('0')) + s;
    // The sign goes on after the padding and is not counted in digitos: -7 with 3 digits gives
    // "-007".
    return valor < 0 ? QLatin1Char('-') + s : s;
}

QString formataPeso(double valor)
{
    return comDecimal(valor, 3, false);
}

QString formataNum(double valor)
{
    return comDecimal(valor, 1, false);
}

QString formataMilhar(double valor)
{
    return comDecimal(valor, 1, true);
}

} // namespace reports
