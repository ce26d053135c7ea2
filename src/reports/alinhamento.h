#pragma once

#include <QString>

// Text of the tape romaneio: fixed columns filled with blanks, numbers in the report's patterns
// with the point as decimal separator and the comma for thousands, whatever the locale.
namespace reports {

// Outer blanks removed (blanks only); longer than w: its first w characters; shorter: padded on
// the right by w minus the length of the text as given, so literals with outer blanks come out
// shorter than w, as the tape layouts were drawn with them.
QString AlinhaEsquerda(const QString& texto, int w);
// The same, the blanks placed before the text.
QString AlinhaDireita(const QString& texto, int w);
QString Espacos(int n);
QString RepeteCaractere(QChar c, int n);

// A number right-aligned in w columns, never cut: a weight wider than its column pushes the line
// rather than print 125000.0 kg as "125000.".
QString NumeroDireita(const QString& numero, int w);

// "0000", "00000", "000": zero-padded to the given digits.
QString formataInteiro(long long valor, int digitos);
// "000.0": at least three integer digits, one decimal.
QString formataPeso(double valor);
// "########0.0": one decimal, no thousands separator.
QString formataNum(double valor);
// "#,###,##0.0" and "###,##0.0": one decimal, comma between thousands.
QString formataMilhar(double valor);

} // namespace reports
