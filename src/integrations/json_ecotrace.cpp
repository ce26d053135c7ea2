/*
 * Turns rows of data into JSON text, driven by maps that give each member's source column, API
 * name and type. MontaJSONLista walks a query and MontaJSONRegistro writes one row; for each map
 * entry valorJSON asks the LinhaJSON for the column and formats it by the entry's type, so rows
 * from a query and from memory share one path. An absent column gets a default for its type, while
 * a decimal value that can't be read stops the record with an exception. SubstituiEscapesUnicode
 * goes the other way and turns escapes in JSON text back into characters.
 */
#include "integrations/json_ecotrace.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "devices/scale_number.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace {

// PostgreSQL type ids of the smallint, integer and bigint columns, which LinhaQuery::colunaInteira
// compares with. A numeric column is not among them, even when it holds no decimals.
constexpr unsigned kInt2 = 21, kInt4 = 23, kInt8 = 20;

// The characters EscreveTextoJSON copies as they are. The set is narrower than JSON asks for: a
// space, a colon and accented letters are outside it and go out as Unicode escapes.
bool ehLetraLivre(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'!' || c == u'$' ||
           c == u'\'' || c == u'(' || c == u')' || c == u'*' || c == u'-' || c == u'.' || c == u'@' || c == u'_';
}

bool ehNulo(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Text for string members and for the error message of valorJSON. Dates come out day first here,
// unlike the ISO form of tpDate, and null becomes empty text.
QString textoDe(const QVariant& v)
{
    if (ehNulo(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::Double:
        return db::shortestDecimal(v.toDouble());
    default:
        return v.toString();
    }
}

// Gives a whole number without ever failing: null and unreadable text both become 0. A caller that
// must tell them from a real zero has to check before calling.
long long inteiroDe(const QVariant& v)
{
    if (ehNulo(v))
        return 0;
    // Rounds to the nearest whole number, so 2.6 gives 3 instead of being cut to 2.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Takes digits with an optional sign only; "12.0" or a value beyond 64 bits fails here and
        // goes on to the decimal reading below.
        const long long n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const auto d = json_ecotrace::decimalDe(v);
        const auto r = d ? station::round(*d, 0) : std::nullopt;
        // The mantissa is the value itself only at scale 0: 12.5 is mantissa 125 with scale 1 and
        // would otherwise go out as 125.
        return r && r->scale() == 0 ? r->mantissa() : 0;
    }
    return v.toLongLong();
}

// A date out of a date, a timestamp or a text (ISO or dd/mm/yyyy); invalid when none.
QDateTime dataHoraDe(const QVariant& v)
{
    if (ehNulo(v))
        return {};
    // The start of the local day, so the calendar day stays the same when tpDate takes the date
    // part again.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = v.toString().trimmed();
    // A format has to match the whole text, so a date with a time-zone suffix matches none of them
    // and comes back invalid, which valorJSON writes as null.
    for (const auto* formato : {"yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
                                "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

// The value must already be JSON, because only the name is escaped here. The API names in the maps
// are letters and underscores, so they pass unchanged.
QString membro(const QString& nome, const QString& valor)
{
    return json_ecotrace::EscreveTextoJSON(nome) + QLatin1Char(':') + valor;
}

// Keeps three cases apart: the column is absent and gets its type's default, it is present but
// null, or it holds a value. For tpNumeric an absent column gives the bare number 0, while 12.5 in
// a decimal column gives the quoted text "12.50".
QString valorJSON(const LinhaJSON& linha, const TDeDadosParaJSON& e)
{
    using json_ecotrace::EscreveTextoJSON;
    const std::optional<QVariant> v = linha.valor(e.FNomeColunaDataSet);
    if (!v) {
        switch (e.FTipoDoCampoJSON) {
        case TJSONTipoCampo::tpString:
            return EscreveTextoJSON(QString());
        case TJSONTipoCampo::tpBoolean:
            return QStringLiteral("false");
        case TJSONTipoCampo::tpDate:
        case TJSONTipoCampo::tpDateTime:
            return QStringLiteral("null");
        case TJSONTipoCampo::tpNumeric:
        case TJSONTipoCampo::tpInteger:
            return QStringLiteral("0");
        }
    }
    switch (e.FTipoDoCampoJSON) {
    case TJSONTipoCampo::tpString:
        return EscreveTextoJSON(textoDe(*v));
    case TJSONTipoCampo::tpNumeric: {
        // In a whole-number column 12 goes out as the bare number 12; in a decimal column the same
        // value is the quoted text "12.00".
        if (linha.colunaInteira(e.FNomeColunaDataSet))
            return QString::number(inteiroDe(*v));
        // Null is dealt with before decimalDe is called, because decimalDe returns nullopt for
        // null and for unreadable text alike, and only the second may throw.
        const auto d = ehNulo(*v) ? std::optional<station::Decimal>(station::Decimal()) : json_ecotrace::decimalDe(*v);
        // A weight that cannot be read exactly is never sent as some other number.
        if (!d)
            throw db::Error(QCoreApplication::translate("TFMXEcoTrace", "Valor numérico inválido em %1: %2")
                                .arg(e.FNomeColunaDataSet, textoDe(*v)));
        return EscreveTextoJSON(json_ecotrace::DuasCasas(*d));
    }
    case TJSONTipoCampo::tpInteger:
        return QString::number(inteiroDe(*v));
    case TJSONTipoCampo::tpBoolean: {
        if (ehNulo(*v))
            return QStringLiteral("false");
        // Text is compared by hand since QVariant::toBool takes any text but an empty one, "0" and
        // "false" as true. Here "1" and "TRUE" are true, and "S" or "t" is false.
        if (v->typeId() == QMetaType::QString) {
            const QString t = v->toString().trimmed().toLower();
            return t == QLatin1String("true") || t == QLatin1String("1") ? QStringLiteral("true")
                                                                         : QStringLiteral("false");
        }
        return v->toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    // Only the date part is sent, so a timestamp of 2024-01-31 18:30 becomes "2024-01-31". Null
    // and unreadable dates become null without an error.
    case TJSONTipoCampo::tpDate: {
        const QDateTime d = dataHoraDe(*v);
        return d.isValid() ? EscreveTextoJSON(d.date().toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("null");
    }
    case TJSONTipoCampo::tpDateTime: {
        const QDateTime d = dataHoraDe(*v);
        return d.isValid() ? EscreveTextoJSON(d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
                           : QStringLiteral("null");
    }
    }
    return QStringLiteral("null");
}

MapaJSON mapa(std::initializer_list<TDeDadosParaJSON> entradas)
{
    return MapaJSON(entradas);
}

using T = TJSONTipoCampo;

} // namespace

// Returns nullopt only for an unknown column; a known column of an empty data set gives a null
// value instead. valorJSON treats the two differently: a missing decimal column is 0, a null one
// is handled as a decimal.
std::optional<QVariant> LinhaQuery::valor(const QString& coluna) const
{
    const int i = q_.fieldIndex(coluna);
    if (i < 0)
        return std::nullopt;
    if (q_.isEmpty())
        return QVariant();
    return q_.field(i).value();
}

// Looks at the column's declared type and not at a value, so the answer is the same for null
// fields and for a data set without rows.
bool LinhaQuery::colunaInteira(const QString& coluna) const
{
    const int i = q_.fieldIndex(coluna);
    if (i < 0)
        return false;
    const unsigned oid = q_.columns().at(size_t(i)).typeOid;
    return oid == kInt2 || oid == kInt4 || oid == kInt8;
}

// Names are compared without regard to case, and the first match wins if a name was added twice.
std::optional<QVariant> LinhaMemoria::valor(const QString& coluna) const
{
    for (const auto& [nome, v] : colunas_)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return v;
    return std::nullopt;
}

// There is no declared type in memory, so the type of the stored value decides. An untyped null
// therefore counts as not whole, and tpNumeric then writes it in the decimal form.
bool LinhaMemoria::colunaInteira(const QString& coluna) const
{
    const auto v = valor(coluna);
    return v && (v->typeId() == QMetaType::Int || v->typeId() == QMetaType::LongLong ||
                 v->typeId() == QMetaType::UInt || v->typeId() == QMetaType::ULongLong);
}

namespace json_ecotrace {

QString EscreveTextoJSON(const QString& texto)
{
    QString s;
    s.reserve(texto.size() + 2);
    s += QLatin1Char('"');
    char16_t anterior = 0;
    for (const QChar qc : texto) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\b':
            s += QLatin1String("\\b");
            break;
        case u'\t':
            s += QLatin1String("\\t");
            break;
        case u'\n':
            s += QLatin1String("\\n");
            break;
        case u'\f':
            s += QLatin1String("\\f");
            break;
        case u'\r':
            s += QLatin1String("\\r");
            break;
        case u'"':
            s += QLatin1String("\\\"");
            break;
        case u'\\':
            s += QLatin1String("\\\\");
            break;
        case u'/':
            // The slash is escaped only right after a less-than sign, so a closing tag never
            // appears literally in the output; "a/b" keeps its plain slash.
            if (anterior == u'<')
                s += QLatin1Char('\\');
            s += QLatin1Char('/');
            break;
        default:
            if (ehLetraLivre(c))
                s += qc;
            else
                s += QLatin1String("\\u") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        }
        anterior = c;
    }
    s += QLatin1Char('"');
    return s;
}

// Fixed text with a dot and two decimals. 12.5 is mantissa 125 at scale 1, becomes 1250 hundredths
// and is written as 12.50.
QString DuasCasas(const station::Decimal& valor)
{
    const station::Decimal r = station::round(valor, 2).value_or(valor);
    // As a whole number of hundredths.
    qint64 centesimos = r.mantissa();
    // Rounding can leave fewer than two decimals, so each missing one is made up by a factor of
    // ten: 7 at scale 0 becomes 700.
    for (int s = r.scale(); s < 2; ++s)
        centesimos *= 10;
    const bool negativo = centesimos < 0;
    // The sign is kept apart because -5 hundredths divided by 100 is 0, and -0.05 would lose its
    // minus. Adding 1 before negating avoids overflow on the smallest qint64: -5 gives 4, then 5.
    const quint64 absoluto = negativo ? quint64(-(centesimos + 1)) + 1 : quint64(centesimos);
    return QStringLiteral("%1%2.%3")
        .arg(negativo ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

// Returns nullopt for null and for text the scale-number parser refuses, leaving it to the caller
// whether that is an error. Whole numbers skip the parser and are taken at scale 0.
std::optional<station::Decimal> decimalDe(const QVariant& valor)
{
    if (ehNulo(valor))
        return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return station::Decimal::fromParts(valor.toLongLong(), 0);
    // A double is first turned into decimal text and then read by the same parser as a text
    // column, so both kinds follow one set of rules.
    case QMetaType::Double:
        return station::parseScaleNumber(db::shortestDecimal(valor.toDouble()).toLatin1());
    default:
        return station::parseScaleNumber(valor.toString().trimmed().toLatin1());
    }
}

QString MontaMensagemFalha(const QString& texto)
{
    return QStringLiteral("{\"msg\":\"") + texto + QStringLiteral("\",\"success\":false}");
}

QString SubstituiEscapesUnicode(const QString& json)
{
    auto hex = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'); };
    QString s;
    s.reserve(json.size());
    for (qsizetype i = 0; i < json.size(); ++i) {
        const QChar c = json.at(i);
        // Ordinary characters are copied, and so is a backslash at the very end, which has no
        // partner to read.
        if (c != u'\\' || i + 1 >= json.size()) {
            s += c;
            continue;
        }
        const QChar seguinte = json.at(i + 1);
        // All four digits must be inside the text and be hex; otherwise the escape is copied
        // unchanged. The same happens to codes above 00FF, whose digits are then copied as
        // ordinary characters in the next turns.
        if (seguinte == u'u' && i + 5 < json.size() && hex(json.at(i + 2)) && hex(json.at(i + 3)) &&
            hex(json.at(i + 4)) && hex(json.at(i + 5))) {
            const uint codigo = json.mid(i + 2, 4).toUInt(nullptr, 16);
            // Only what stands for itself in a JSON string: no control, quote or backslash.
            if (codigo >= 0x20 && codigo <= 0xFF && codigo != 0x7F && codigo != '"' && codigo != '\\' &&
                !(codigo >= 0x80 && codigo < 0xA0)) {
                s += QChar(char16_t(codigo));
                // Together with the loop's own increment this steps over all six characters of the
                // escape.
                i += 5;
                continue;
            }
        }
        // Any other escape goes on whole, so "\\u0041" stays a backslash and the text u0041.
        s += c;
        s += seguinte;
        ++i;
    }
    return s;
}

// The order of the entries is the order of the members in the JSON. The map is built once, on the
// first call, and callers share it by reference.
const MapaJSON& mapaAtualizaPeso()
{
    static const MapaJSON m = mapa({{QStringLiteral("DATA_ABATE"), QStringLiteral("in_dt_abate"), T::tpDate},
                                    {QStringLiteral("SEQUENCIA"), QStringLiteral("in_nr_sequencial"), T::tpInteger},
                                    {QStringLiteral("CARCACA"), QStringLiteral("in_nr_banda"), T::tpInteger},
                                    {QStringLiteral("PESO"), QStringLiteral("in_peso"), T::tpNumeric}});
    return m;
}

// Extends a copy of mapaAtualizaPeso with the lot, so an entry changed or added there changes this
// document too.
const MapaJSON& mapaAtualizaPesoResgate()
{
    static const MapaJSON m = [] {
        MapaJSON r = mapaAtualizaPeso();
        r.push_back({QStringLiteral("ID_LOTE_ECOTRACE"), QStringLiteral("in_nr_lote_abate"), T::tpString});
        return r;
    }();
    return m;
}

// Holds the same keys as the map above but no weight: date, sequence, side and lot identify what
// is cancelled.
const MapaJSON& mapaCancelaPeso()
{
    static const MapaJSON m =
        mapa({{QStringLiteral("DATA_ABATE"), QStringLiteral("in_dt_abate"), T::tpDate},
              {QStringLiteral("SEQUENCIA"), QStringLiteral("in_nr_sequencial"), T::tpInteger},
              {QStringLiteral("CARCACA"), QStringLiteral("in_nr_banda"), T::tpInteger},
              {QStringLiteral("ID_LOTE_ECOTRACE"), QStringLiteral("in_nr_lote_abate"), T::tpString}});
    return m;
}

// nr_lado is sent as in_nr_lado here, where the weight maps send CARCACA as in_nr_banda. The lot
// is a string, so leading zeros in a text column survive.
const MapaJSON& mapaCodigoBarras()
{
    static const MapaJSON m = mapa({{QStringLiteral("dt_abate"), QStringLiteral("in_dt_abate"), T::tpDate},
                                    {QStringLiteral("nr_sequencial"), QStringLiteral("in_nr_sequencial"), T::tpInteger},
                                    {QStringLiteral("nr_lote_abate"), QStringLiteral("in_nr_lote_abate"), T::tpString},
                                    {QStringLiteral("nr_lado"), QStringLiteral("in_nr_lado"), T::tpInteger}});
    return m;
}

// The member names start with v_ here, not in_ as in the weight and barcode maps. Both ends of the
// sequence range are whole numbers, so a null end is sent as 0.
const MapaJSON& mapaCorrelacionamento()
{
    static const MapaJSON m =
        mapa({{QStringLiteral("data_abate"), QStringLiteral("v_dt_abate"), T::tpDate},
              {QStringLiteral("st_forn_cpf_cnpj"), QStringLiteral("v_forn_cpf_cnpj"), T::tpString},
              {QStringLiteral("st_forn_ie"), QStringLiteral("v_forn_ie"), T::tpString},
              {QStringLiteral("forn_nfs"), QStringLiteral("v_forn_nfes"), T::tpString},
              {QStringLiteral("nr_lote_abate"), QStringLiteral("v_nr_lote_abate"), T::tpString},
              {QStringLiteral("nr_sequencial"), QStringLiteral("v_nr_sequencial"), T::tpInteger},
              {QStringLiteral("nr_sequencial_final"), QStringLiteral("v_nr_sequencial_final"), T::tpInteger},
              {QStringLiteral("id_escala_abate"), QStringLiteral("v_nr_escala_abate"), T::tpInteger}});
    return m;
}

// Number and series are strings on purpose of form: a series "001" in a text column stays "001",
// where tpInteger would send 1.
const MapaJSON& mapaNotaFiscal()
{
    static const MapaJSON m =
        mapa({{QStringLiteral("CHAVE_ACESSO"), QStringLiteral("chave"), T::tpString},
              {QStringLiteral("NUMERO_NOTA_FISCAL_PRODUTOR"), QStringLiteral("numero"), T::tpString},
              {QStringLiteral("SERIE"), QStringLiteral("serie"), T::tpString}});
    return m;
}

// id_destino_mercado is the one id typed tpNumeric: a whole-number column still sends 3 as a bare
// 3, but a decimal column would send the quoted "3.00". in_flag_contusao carries the number in
// id_contusao, not true or false.
const MapaJSON& mapaClassificacaoAbate()
{
    static const MapaJSON m = mapa({
        {QStringLiteral("id_acabamento"), QStringLiteral("in_id_acabamento"), T::tpInteger},
        {QStringLiteral("id_conformacao"), QStringLiteral("in_id_conformacao"), T::tpInteger},
        {QStringLiteral("id_contusao"), QStringLiteral("in_flag_contusao"), T::tpInteger},
        {QStringLiteral("data_abate"), QStringLiteral("in_dt_abate"), T::tpDate},
        {QStringLiteral("id_destino_abate"), QStringLiteral("in_id_destino_abate"), T::tpInteger},
        {QStringLiteral("id_destino_mercado"), QStringLiteral("in_id_destino_mercado"), T::tpNumeric},
        {QStringLiteral("st_genero_animal"), QStringLiteral("in_st_genero_animal"), T::tpString},
        {QStringLiteral("st_forn_cpf_cnpj"), QStringLiteral("in_st_forn_cpf_cnpj"), T::tpString},
        {QStringLiteral("id_escala_abate"), QStringLiteral("in_nr_escala_abate"), T::tpInteger},
        {QStringLiteral("id_empresa_abate"), QStringLiteral("in_id_empresa_abate"), T::tpString},
        {QStringLiteral("st_forn_ie"), QStringLiteral("in_st_forn_ie"), T::tpString},
        {QStringLiteral("id_status_integracao"), QStringLiteral("in_id_status_integracao"), T::tpInteger},
        {QStringLiteral("nr_banda"), QStringLiteral("in_nr_banda"), T::tpInteger},
        {QStringLiteral("id_maturidade"), QStringLiteral("in_id_maturidade"), T::tpInteger},
        {QStringLiteral("nr_lote_abate"), QStringLiteral("in_nr_lote_abate"), T::tpString},
        {QStringLiteral("id_raca"), QStringLiteral("in_id_raca"), T::tpInteger},
        {QStringLiteral("nr_sequencial"), QStringLiteral("in_nr_sequencial"), T::tpInteger},
        {QStringLiteral("nr_sequencial_final"), QStringLiteral("in_nr_sequencial_final"), T::tpInteger},
        {QStringLiteral("st_sisbov"), QStringLiteral("in_st_sisbov"), T::tpString},
        {QStringLiteral("st_chip"), QStringLiteral("in_st_chip"), T::tpString},
        {QStringLiteral("peso"), QStringLiteral("in_peso"), T::tpNumeric},
        {QStringLiteral("in_dif"), QStringLiteral("in_dif"), T::tpString},
        {QStringLiteral("cod_barra_ind"), QStringLiteral("in_cod_barra_ind"), T::tpString},
    });
    return m;
}

// The sequence and scale numbers are strings here, so SEQUENCIA 7 goes out as "7", while the
// weight maps send it as a bare number. Of the entries without a column, the faz_num_ ones become
// empty strings and dt_alteracao_escala becomes null.
const MapaJSON& mapaEscalaAbate()
{
    // "Never a column" entries name a column no data set has, so they carry their type's default.
    const QString semColuna = QStringLiteral("$sem_coluna$");
    static const MapaJSON m = mapa({
        {QStringLiteral("NUMERO_ORDEM_PRODUCAO"), QStringLiteral("nr_op"), T::tpString},
        {QStringLiteral("DATA_ABATE"), QStringLiteral("dt_abate"), T::tpDate},
        {QStringLiteral("CNPJ_FRIGORIFICO"), QStringLiteral("cnpj_emp_destino"), T::tpString},
        {QStringLiteral("PROPRIEDADE_RURAL"), QStringLiteral("faz_nome"), T::tpString},
        {QStringLiteral("NUMERO_CAR"), QStringLiteral("faz_num_car"), T::tpString},
        {QStringLiteral("INCRA"), QStringLiteral("faz_num_incra"), T::tpString},
        {semColuna, QStringLiteral("faz_num_lar_lau"), T::tpString},
        {semColuna, QStringLiteral("faz_num_licenca_ambiental"), T::tpString},
        {semColuna, QStringLiteral("faz_num_licenca_operacao"), T::tpString},
        {QStringLiteral("NIRF"), QStringLiteral("faz_num_nirf"), T::tpString},
        {semColuna, QStringLiteral("faz_num_sisbov"), T::tpString},
        {QStringLiteral("PROPRIEDADE_ENDERECO"), QStringLiteral("faz_endereco"), T::tpString},
        {QStringLiteral("PROPRIEDADE_CIDADE"), QStringLiteral("faz_cidade"), T::tpString},
        {QStringLiteral("PROPRIEDADE_ESTADO"), QStringLiteral("faz_estado"), T::tpString},
        {QStringLiteral("PROPRIEDADE_CEP"), QStringLiteral("faz_cep"), T::tpString},
        {QStringLiteral("ID_LOTE_ECOTRACE"), QStringLiteral("nr_lote_abate"), T::tpString},
        {QStringLiteral("SEQUENCIA"), QStringLiteral("nr_escala_abate"), T::tpString},
        {QStringLiteral("SEQUENCIA_INICIAL_LOTE"), QStringLiteral("nr_seq_abate"), T::tpString},
        {QStringLiteral("CURRAIS"), QStringLiteral("nr_currais"), T::tpString},
        {QStringLiteral("SIGLA"), QStringLiteral("mercado"), T::tpString},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("qtde"), T::tpInteger},
        {QStringLiteral("ESPECIE"), QStringLiteral("tipo_animal"), T::tpString},
        {QStringLiteral("GTAS"), QStringLiteral("gtas"), T::tpString},
        {QStringLiteral("NOME_PRODUTOR"), QStringLiteral("prod_nome_razaosocial"), T::tpString},
        {QStringLiteral("CNPJ_PROPRIEDADE"), QStringLiteral("prod_cpf_cnpj"), T::tpString},
        {QStringLiteral("INSCRICAO_PRODUTOR"), QStringLiteral("prod_num_ie"), T::tpString},
        {QStringLiteral("NUMERO_RG"), QStringLiteral("prod_rg"), T::tpString},
        {QStringLiteral("RG_ORGAO_EMISSOR"), QStringLiteral("prod_rg_orgaoemissor"), T::tpString},
        {QStringLiteral("DATA_NASCIMENTO_FORNECEDOR"), QStringLiteral("prod_dt_nascimento"), T::tpDate},
        {QStringLiteral("ENDERECO"), QStringLiteral("prod_endereco"), T::tpString},
        {QStringLiteral("CIDADE"), QStringLiteral("prod_cidade"), T::tpString},
        {QStringLiteral("UF"), QStringLiteral("prod_estado"), T::tpString},
        {QStringLiteral("CEP"), QStringLiteral("prod_cep"), T::tpString},
        {QStringLiteral("E_MAIL"), QStringLiteral("prod_email"), T::tpString},
        {semColuna, QStringLiteral("dt_alteracao_escala"), T::tpDate},
        {QStringLiteral("NUMERO_MONITORAMENTO_TAC"), QStringLiteral("id_monitoramento"), T::tpString},
    });
    return m;
}

} // namespace json_ecotrace

// Writes one JSON object with its members in map order. An unreadable decimal throws from
// valorJSON before anything is returned, so the caller never gets half a record.
QString MontaJSONRegistro(const LinhaJSON& linha, const MapaJSON& mapa, const QString& notasFiscais)
{
    QStringList membros;
    membros.reserve(qsizetype(mapa.size()) + 1);
    for (const TDeDadosParaJSON& e : mapa)
        membros << membro(e.FNomeColunaAPI, valorJSON(linha, e));
    // The text is inserted as it stands and must already be valid JSON. An empty string leaves the
    // member out, whereas "[]", which MontaJSONLista gives for no rows, still writes it as an
    // empty array.
    if (!notasFiscais.isEmpty())
        membros << membro(QStringLiteral("notas_fiscais"), notasFiscais);
    return QLatin1Char('{') + membros.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Writes every row from the first to the last, wherever the cursor stood, and leaves the query at
// its end; a caller that needs a certain row afterwards must move back to it. A closed or empty
// data set gives "[]".
QString MontaJSONLista(db::Query& dados, const MapaJSON& mapa)
{
    QStringList itens;
    if (dados.isOpen() && !dados.isEmpty()) {
        dados.first();
        // One LinhaQuery serves the whole loop, because it reads the query's current row each time
        // it is asked; dados.next() is what moves it on.
        const LinhaQuery linha(dados);
        while (!dados.eof()) {
            itens << MontaJSONRegistro(linha, mapa);
            dados.next();
        }
    }
    return QLatin1Char('[') + itens.join(QLatin1Char(',')) + QLatin1Char(']');
}
