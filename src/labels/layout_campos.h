#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// Field-list layouts: ordered records of fields; a SELECT over the layout's data query turns each
// field into one column, and the values, grouped into lines per record, are the printer text.

// One field row of a layout (layout_exp_campo with its record's order and FIXO).
struct CampoLayout
{
    QVariant ordemRegistro;
    QString tipo;     // V column value, U column value as hex UTF-16LE, else constant text
    QString conteudo; // the constant, or the data query's column name
    QString formato;  // Oracle TO_CHAR mask of a number or date column
    QVariant tamanho; // width in a fixed record
    int eliminaEspacoVazio = 0;
    int fixo = 0;
};

enum class TipoColunaLayout
{
    Numero,
    DataHora,
    Texto,
    Outro,
};

// The kind of a PostgreSQL column type, for the field rules.
TipoColunaLayout tipoColunaLayout(unsigned typeOid);

// The alias of a field's column: X + record order, + UNICODE for a U field.
QString aliasCampo(const CampoLayout& campo);

// An Oracle TO_CHAR call of a number with decimal comma and thousands point
// (NLS_NUMERIC_CHARACTERS=',.'), as PostgreSQL: its to_char has no NLS argument and reads D and G
// from the server's lc_numeric, which a station cannot rely on. A mask with D or G is therefore
// written with '.' and ',' (PostgreSQL's fixed decimal point and group separator) and the two
// characters are swapped in the result; '.' and ',' written in the mask itself are fixed characters
// in Oracle and stay as they are. Same output as the Oracle call for the same mask.
QString toCharNumero(const QString& coluna, const QString& mascaraOracle);

// One field as a column expression "<expr> AS alias" (alias quoted); empty when a column field's
// column is missing from the data query or of another type. coluna is the data query's own
// spelling of the field's column, tipo its kind.
QString MontaColunaLayout(const CampoLayout& campo, const QString& coluna, TipoColunaLayout tipo, const QString& alias);

// The combined select: the expressions, the first after "SELECT ", the others after ", " and a
// carriage return, then "   FROM (" data SQL ") T"; "SELECT NULL LINHA FROM (...)" without any.
QString montaSelectCombinado(const QStringList& expressoes, const QString& sqlDados);

// Unique aliases as the data layer names repeated ones: X1, X1_1, X1_2...
QStringList aliasesUnicos(const QStringList& aliases);

// Text mode: a row's lines. A column's key is its name up to the first '_'; a change of key ends
// the line. Lines are trimmed.
QStringList linhasDaLinha(const QStringList& nomes, const QStringList& valores);

// Trim as the station's text routines do: characters up to blank off both ends.
QString aparaTexto(const QString& s);
