/*
 * Turns a layout's ZPL template and the rows of its data query into finished label programs, and
 * sends them to a printer port when asked. MontaEtiquetasZPL loads the layout, picks the template
 * for the resolution, binds the query's parameters and passes each row to preencheModeloZpl, which
 * edits its own copy of the template through preenche and insereValor. ImprimeEtiquetaZPL sends
 * that result, while MontaEtiquetasRequisicao returns it for a request after checking that its
 * layout is a ZPL one. Problems with the layout or its parameters are thrown as db::Error with a
 * text for the operator.
 */
#include "labels/etiqueta_zpl.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/query.h"
#include "labels/log.h"
#include "labels/printer_port.h"
#include "labels/somente_leitura.h"

#include <QCoreApplication>

QString colunaModeloZpl(const QString& resolucao)
{
    if (resolucao == u"1")
        return QStringLiteral("layout_etiqueta");
    if (resolucao == u"2")
        return QStringLiteral("layout_etiqueta_300dpi");
    if (resolucao == u"3")
        return QStringLiteral("layout_etiqueta_600dpi");
    return {};
}

QString dpiDaResolucao(const QString& resolucao)
{
    if (resolucao == u"1")
        return QStringLiteral("203 dpi");
    if (resolucao == u"2")
        return QStringLiteral("300 dpi");
    if (resolucao == u"3")
        return QStringLiteral("600 dpi");
    return {};
}

QString resolucaoEstacao()
{
    db::Result r = Data_Base().exec(QStringLiteral("SELECT resolucao_impressora_zebra FROM vegra_pcp.parametro_balanca "
                                                   "WHERE codigo_empresa = $1 AND estacao = $2"),
                                    {EmpresaAtual(), NomeEstacao()});
    if (r.rowCount() == 0)
        return QStringLiteral("1");
    return QString::fromUtf8(r.text(0, 0));
}

QString nomePlaceholder(const QString& coluna)
{
    // A name equal to its own lower-case form holds no capital letter: peso becomes PESO, while
    // Peso differs from peso and is returned unchanged.
    return coluna == coluna.toLower() ? coluna.toUpper() : coluna;
}

namespace {

// A value holding the printer's command characters (^ and ~) would be a command: it goes into its
// field hex-escaped, under the field's ^FH (added before its ^FD when the layout has none). Any
// other value goes in as it is.
void insereValor(QString& modelo, qsizetype posicao, qsizetype tamanho, const QString& valor)
{
    if (!valor.contains(QLatin1Char('^')) && !valor.contains(QLatin1Char('~'))) {
        modelo.replace(posicao, tamanho, valor);
        return;
    }
    // Both searches run backwards from the placeholder. It is inside a field's data only if the
    // last ^FD comes after the last ^FS: in ^FDA^FS followed by a placeholder, fd is 0 and fs is
    // 4, so that field is already closed.
    const qsizetype fd = modelo.lastIndexOf(QLatin1String("^FD"), posicao, Qt::CaseInsensitive);
    const qsizetype fs = modelo.lastIndexOf(QLatin1String("^FS"), posicao, Qt::CaseInsensitive);
    if (fd < 0 || fd < fs) {
        // Not inside a field's data: the command characters are left out.
        QString limpo = valor;
        limpo.remove(QLatin1Char('^')).remove(QLatin1Char('~'));
        modelo.replace(posicao, tamanho, limpo);
        return;
    }
    QChar indicador = QLatin1Char('_');
    const qsizetype fh = modelo.lastIndexOf(QLatin1String("^FH"), fd, Qt::CaseInsensitive);
    // An ^FH found before the last ^FS belongs to an earlier field and does not count. With
    // ^FH\^FD the character at fh + 3 is the backslash, which becomes the indicator; with ^FH^FD,
    // fh + 3 equals fd and the default underscore stays.
    const bool temFh = fh >= 0 && fh > fs;
    if (temFh && fh + 3 < fd)
        indicador = modelo.at(fh + 3);
    QString escapado;
    for (const QChar c : valor) {
        // The indicator is escaped as well, or one in the value would be read as the start of an
        // escape. With the underscore, A^B becomes A_5EB and a_b^ becomes a_5Fb_5E.
        if (c == QLatin1Char('^') || c == QLatin1Char('~') || c == indicador)
            escapado += indicador + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            escapado += c;
    }
    // The value goes in before the ^FH because fd lies ahead of posicao: inserting at fd first
    // would push the placeholder three characters to the right.
    modelo.replace(posicao, tamanho, escapado);
    if (!temFh)
        modelo.insert(fd, QLatin1String("^FH"));
}

void preenche(QString& modelo, const QString& marcador, const QString& valor)
{
    qsizetype de = 0;
    while ((de = modelo.indexOf(marcador, de, Qt::CaseInsensitive)) >= 0) {
        // The change in size gives the real length of what went in: a placeholder of 8 characters
        // replaced by 3 changes it by -5, so de moves on by 3, or by 6 when an ^FH was added.
        const qsizetype antes = modelo.size();
        insereValor(modelo, de, marcador.size(), valor);
        // Past the value (and a ^FH added before it): a value is never read as a placeholder.
        de += marcador.size() + (modelo.size() - antes);
    }
}

} // namespace

QString preencheModeloZpl(QString modelo, const QStringList& nomes, const QStringList& valores)
{
    // nomes and valores are read by the same index, so valores needs at least as many entries as
    // nomes.
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const QString simples = QStringLiteral("<<") + nomes[i] + QStringLiteral(">>");
        if (modelo.contains(simples, Qt::CaseSensitive))
            preenche(modelo, simples, valores[i]);
        const QString unicode = QStringLiteral("<<UNICODE ") + nomes[i] + QStringLiteral(">>");
        if (modelo.contains(unicode, Qt::CaseSensitive))
            preenche(modelo, unicode, HexParaTexto(valores[i]));
    }
    return modelo;
}

namespace {

QString idTexto(double id)
{
    // Used for messages and the log; the queries bind the double itself.
    return db::valueText(id);
}

} // namespace

QStringList MontaEtiquetasZPL(TParametrosEtiquetaList* parametros, const QString& sql, const QString& resolucao,
                              double idLayout)
{
    db::Database& base = Data_Base();
    const QString res = resolucao.isEmpty() ? resolucaoEstacao() : resolucao;
    const QString id = idTexto(idLayout);

    db::Result layout =
        base.exec(QStringLiteral("SELECT sql, layout_etiqueta, layout_etiqueta_300dpi, layout_etiqueta_600dpi "
                                 "FROM vegra_ven.layout_exp WHERE id_layout_exp = $1 AND novo_layout = 1"),
                  {idLayout});
    if (layout.rowCount() == 0)
        throw db::Error(
            QCoreApplication::translate("Etiquetas", "Layout Etiqueta (%1) não localizado. Por favor verifique.")
                .arg(id));
    const QString sqlLayout = QString::fromUtf8(layout.text(0, 0));
    // The layout's own SQL must be filled in even when the sql argument replaces it below.
    if (sqlLayout.trimmed().isEmpty())
        throw db::Error(QCoreApplication::translate(
                            "Etiquetas", "O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                            .arg(id));
    QString modelo;
    // The number is the position in the SELECT above, where sql is 0: resolution "2" reads
    // layout_etiqueta_300dpi. The two must be changed together.
    const int colunaModelo = res == u"1" ? 1 : res == u"2" ? 2 : res == u"3" ? 3 : 0;
    if (colunaModelo > 0) {
        modelo = QString::fromUtf8(layout.text(0, colunaModelo));
        if (modelo.trimmed().isEmpty())
            throw db::Error(
                QCoreApplication::translate(
                    "Etiquetas", "O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.")
                    .arg(dpiDaResolucao(res), id));
    }

    const QString sqlDados = sql.isEmpty() ? sqlLayout : sql;
    db::Query dados(&base);
    dados.setSql(comoTabelaDerivada(sqlDados));
    // The names come from the SQL that will run, not always the layout's. Each one needs an entry
    // in parametros; a null list acts as one without entries, so only SQL that declares no
    // parameter gets through.
    for (const QString& nome : parametrosDeclarados(sqlDados)) {
        const TParametrosEtiqueta* p = parametros ? parametros->GetParam(nome) : nullptr;
        if (!p)
            throw db::Error(
                QCoreApplication::translate(
                    "Etiquetas",
                    "Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão")
                    .arg(nome, id));
        QVariant valor;
        if (!converteParametro(p->valor, p->tipoDados, &valor))
            throw db::Error(QCoreApplication::translate(
                                "Etiquetas", "Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3")
                                .arg(nome, db::valueText(p->valor))
                                .arg(p->tipoDados));
        dados.setParam(nome, valor);
    }
    abreSomenteLeitura(dados);

    QStringList etiquetas;
    QStringList nomes;
    // The names keep the query's column order, so nomes[c] and dados.field(c) below are the same
    // column.
    for (const db::Column& c : dados.columns())
        nomes << nomePlaceholder(c.name);
    // A query without rows is no error here: the returned list is empty.
    for (dados.first(); !dados.eof(); dados.next()) {
        QStringList valores;
        for (int c = 0; c < int(nomes.size()); ++c) {
            const QString v = dados.field(c).asString();
            if (v.contains(QLatin1Char('^')) || v.contains(QLatin1Char('~')))
                qCInfo(lcPrint) << "layout" << id << "column" << nomes[c]
                                << "holds ZPL command characters: printed hex-escaped";
            valores << v;
        }
        etiquetas << preencheModeloZpl(modelo, nomes, valores);
    }
    return etiquetas;
}

QStringList MontaEtiquetasRequisicao(const TEtiqueta& etiqueta)
{
    const db::Result layout = Data_Base().exec(
        QStringLiteral("SELECT sql, coalesce(novo_layout, 0) FROM vegra_ven.layout_exp WHERE id_layout_exp = $1"),
        {etiqueta.idLayoutImpressao});
    if (layout.rowCount() == 0)
        throw db::Error(QCoreApplication::translate("Etiquetas", "Verifique a existência do Layout Informado(%1)!")
                            .arg(idTexto(etiqueta.idLayoutImpressao)));
    // The coalesce in the query turns a null novo_layout into 0, so such a layout is refused too.
    if (layout.value(0, 1).toLongLong() != 1)
        throw db::Error(QCoreApplication::translate(
                            "Etiquetas", "O Layout (%1) não é um layout ZPL: não há etiqueta para visualizar.")
                            .arg(idTexto(etiqueta.idLayoutImpressao)));
    const auto parametros = MontaParametrosEtiqueta(etiqueta, QString::fromUtf8(layout.text(0, 0)));
    // The empty resolution makes MontaEtiquetasZPL use the station's, as imprimirEtiqueta does
    // when it prints.
    return MontaEtiquetasZPL(parametros.get(), etiqueta.sqlFixaImpressao, QString(), etiqueta.idLayoutImpressao);
}

bool ImprimeEtiquetaZPL(TParametrosEtiquetaList* parametros, const QString& porta, const QString& sql,
                        const QString& resolucao, double idLayout)
{
    // The whole list is built before the first label is sent, so a layout or parameter error
    // prints nothing. An exception while sending ends the loop with the earlier labels already out
    // and stamped.
    for (const QString& etiqueta : MontaEtiquetasZPL(parametros, sql, resolucao, idLayout)) {
        EnviaEtiquetaPorta(etiqueta, porta);
        SetaDataUtilizacaoLayout(QStringLiteral("Data_Base"), idLayout);
    }
    // Failure is told by exception alone; true is also the answer when there was no row to print.
    return true;
}
