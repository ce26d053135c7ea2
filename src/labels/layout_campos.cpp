/*
 * Builds one PostgreSQL SELECT from a field-list layout and folds each row it returns into printer
 * lines. Each field gets an alias from aliasCampo and an expression from MontaColunaLayout, chosen
 * by the column kind that tipoColunaLayout reads from the type oid; montaSelectCombinado wraps the
 * expressions around the data query. On the way back linhasDaLinha groups the values by alias, so
 * the alias format ties both halves together. The functions keep no state.
 */
#include "labels/layout_campos.h"

namespace {

QString q(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// Quoting makes the name case-sensitive in PostgreSQL, so the column must be spelled exactly as
// the data query returns it.
QString identificador(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Only an integer or NULL reaches the SQL text, since the width is inserted unquoted. With NULL,
// RPAD returns NULL.
QString tamanho(const QVariant& t)
{
    if (t.isNull() || !t.isValid())
        return QStringLiteral("NULL");
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("NULL");
}

} // namespace

TipoColunaLayout tipoColunaLayout(unsigned oid)
{
    switch (oid) {
    case 20:   // int8
    case 21:   // int2
    case 23:   // int4
    case 26:   // oid
    case 700:  // float4
    case 701:  // float8
    case 1700: // numeric
        return TipoColunaLayout::Numero;
    case 1082: // date
    case 1114: // timestamp
    case 1184: // timestamptz
        return TipoColunaLayout::DataHora;
    case 18:   // char
    case 19:   // name
    case 25:   // text
    case 705:  // unknown (a literal)
    case 1042: // bpchar
    case 1043: // varchar
        return TipoColunaLayout::Texto;
    // Other types, boolean for one, end as an empty expression in MontaColunaLayout.
    default:
        return TipoColunaLayout::Outro;
    }
}

QString aliasCampo(const CampoLayout& campo)
{
    QString ordem;
    if (!campo.ordemRegistro.isNull() && campo.ordemRegistro.isValid()) {
        bool ok = false;
        const double d = campo.ordemRegistro.toDouble(&ok);
        // A whole order loses its decimals, so 2.0 gives X2, while 1.5 gives X1.5.
        ordem = ok && d == qint64(d) ? QString::number(qint64(d)) : campo.ordemRegistro.toString();
    }
    return QStringLiteral("X") + ordem + (campo.tipo == u"U" ? QStringLiteral("UNICODE") : QString());
}

QString toCharNumero(const QString& coluna, const QString& mascaraOracle)
{
    QString mascara;
    bool trocaSeparadores = false;
    bool literal = false;
    for (const QChar c : mascaraOracle) {
        // Quoted mask text is copied untouched, so the G in "KG" is not taken for a group
        // separator.
        if (c == u'"')
            literal = !literal;
        if (!literal && (c == u'D' || c == u'd')) {
            mascara += QLatin1Char('.');
            trocaSeparadores = true;
        } else if (!literal && (c == u'G' || c == u'g')) {
            mascara += QLatin1Char(',');
            trocaSeparadores = true;
        } else {
            mascara += c;
        }
    }
    const QString chamada = QStringLiteral("to_char(%1, %2)").arg(identificador(coluna), q(mascara));
    if (!trocaSeparadores)
        return chamada;
    // translate swaps both characters in one pass; two successive replaces would merge them. With
    // mask 999G990D00, 1234.5 comes out as 1,234.50 and then 1.234,50.
    return QStringLiteral("translate(%1, '.,', ',.')").arg(chamada);
}

QString MontaColunaLayout(const CampoLayout& campo, const QString& coluna, TipoColunaLayout tipo, const QString& alias)
{
    // Trimming wins over the fixed width when both are set.
    const bool apara = campo.eliminaEspacoVazio == 1;
    const bool fixo = campo.fixo == 1;
    const QString t = tamanho(campo.tamanho);
    const QString as = QStringLiteral(" AS ") + identificador(alias);
    if (campo.tipo != u"V" && campo.tipo != u"U") {
        if (apara)
            return QStringLiteral("TRIM(%1)").arg(q(campo.conteudo)) + as;
        return (fixo ? QStringLiteral("RPAD(%1, %2)").arg(q(campo.conteudo), t) : q(campo.conteudo)) + as;
    }
    if (coluna.isEmpty())
        return {};
    switch (tipo) {
    case TipoColunaLayout::Numero: {
        const QString expr = toCharNumero(coluna, campo.formato);
        if (apara)
            return QStringLiteral("TRIM(%1)").arg(expr) + as;
        // to_char pads numbers on the left, so the blanks go before RPAD: 12 with mask 999 and
        // width 5 gives "12" and three blanks.
        return (fixo ? QStringLiteral("RPAD(TRIM(%1), %2)").arg(expr, t) : expr) + as;
    }
    case TipoColunaLayout::DataHora: {
        const QString expr = QStringLiteral("to_char(%1, %2)").arg(identificador(coluna), q(campo.formato));
        if (apara)
            return QStringLiteral("TRIM(%1)").arg(expr) + as;
        return (fixo ? QStringLiteral("RPAD(%1, %2)").arg(expr, t) : expr) + as;
    }
    case TipoColunaLayout::Texto: {
        // Text of any type (char, name) is taken as text for RPAD and TRIM.
        const QString expr = identificador(coluna) + QStringLiteral("::text");
        if (apara)
            return QStringLiteral("TRIM(%1)").arg(expr) + as;
        // RPAD also cuts: ABCDEF at width 4 prints ABCD.
        return (fixo ? QStringLiteral("RPAD(%1, %2)").arg(expr, t) : expr) + as;
    }
    case TipoColunaLayout::Outro:
        break;
    }
    return {};
}

QString montaSelectCombinado(const QStringList& expressoes, const QString& sqlDados)
{
    // The line break before the parenthesis keeps a trailing "--" comment in the data query from
    // swallowing it.
    const QString de = QStringLiteral("(") + sqlDados + QStringLiteral("\n) T");
    if (expressoes.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM ") + de;
    return QStringLiteral("SELECT ") + expressoes.join(QStringLiteral(", \r")) + QStringLiteral("   FROM ") + de;
}

QStringList aliasesUnicos(const QStringList& aliases)
{
    QStringList out;
    for (const QString& a : aliases) {
        QString nome = a;
        // Checking against the names already issued also covers a suffix in the input: X1, X1_1,
        // X1 gives X1, X1_1, X1_2.
        for (int n = 1; out.contains(nome, Qt::CaseInsensitive); ++n)
            nome = a + QLatin1Char('_') + QString::number(n);
        out << nome;
    }
    return out;
}

QString aparaTexto(const QString& s)
{
    qsizetype i = 0, j = s.size();
    while (i < j && s[i].unicode() <= ' ')
        ++i;
    while (j > i && s[j - 1].unicode() <= ' ')
        --j;
    return s.mid(i, j - i);
}

// valores must be at least as long as nomes. X1, X1_1, X2 with "A ", "B", "C" gives the lines "A
// B" and "C"; blanks inside a line survive because only the finished line is trimmed.
QStringList linhasDaLinha(const QStringList& nomes, const QStringList& valores)
{
    QStringList linhas;
    QString linha;
    QString chaveAnterior;
    for (qsizetype c = 0; c < nomes.size(); ++c) {
        const QString chave = nomes[c].section(QLatin1Char('_'), 0, 0);
        if (c > 0 && chave != chaveAnterior) {
            linhas << aparaTexto(linha);
            linha.clear();
        }
        linha += valores[c];
        chaveAnterior = chave;
    }
    // The last record has no key change after it, so it is added here; without columns the result
    // is one empty line.
    linhas << aparaTexto(linha);
    return linhas;
}
