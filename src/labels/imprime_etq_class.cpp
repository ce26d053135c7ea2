/*
 * Prints label requests whose layout is either a ZPL program or a list of fields, and tells the
 * operator of problems through mostra. imprimirEtiquetas makes up to two requests from the
 * configured printers, each limited to that printer's pieces, and hands them to imprimirEtiqueta,
 * which reads the layout row and picks the path. ZPL layouts go to ImprimeEtiquetaZPL; for the
 * others imprimeCampos builds one SELECT from the layout's fields and sends its rows as a spool
 * file or as direct text. The member Impressaodll carries that last choice and must be false when
 * a request starts.
 */
#include "labels/imprime_etq_class.h"

#include "data/data_base.h"
#include "data/database.h"
#include "data/globals.h"
#include "data/query.h"
#include "labels/etiqueta_zpl.h"
#include "labels/layout_campos.h"
#include "labels/log.h"
#include "labels/parametros_etiqueta.h"
#include "labels/printer_port.h"
#include "labels/somente_leitura.h"
#include "screens/base/dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

namespace {

// Positions in the layout row that imprimirEtiqueta reads. They follow the order of its SELECT, so
// a column added there needs its entry at the same place here.
enum ColunaLayout
{
    cId,
    cDescricao,
    cPrefixo,
    cExtensao,
    cTipo,
    cIdioma,
    cSql,
    cAtivo,
    cNovoLayout,
};

bool ehUm(const QVariant& v)
{
    // Null counts as no.
    return !v.isNull() && v.toDouble() == 1;
}

// Removes the spool file this request created, whatever way the request ends.
struct ApagaAoSair
{
    QString arquivo;
    ~ApagaAoSair()
    {
        // An empty name means that no file was created, so there is nothing to remove.
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
    }
};

} // namespace

QString listaPecas(const QVariant& traseiro, const QVariant& pontaAgulha, const QVariant& dianteiro)
{
    // Each quantity above zero adds its code: 1, 0 and 2 give "1,3,", and the chop leaves "1,3".
    // With no piece the list stays empty, and imprimirEtiquetas skips a printer whose list is
    // empty.
    QString lista;
    if (traseiro.toDouble() > 0)
        lista += QStringLiteral("1,");
    if (pontaAgulha.toDouble() > 0)
        lista += QStringLiteral("2,");
    if (dianteiro.toDouble() > 0)
        lista += QStringLiteral("3,");
    lista.chop(1);
    return lista;
}

QString sqlDasPecas(const QString& sqlLayout, const QString& pecas)
{
    // The list is joined into the SQL as text instead of being bound, so only whole numbers
    // separated by commas may pass: "1,3" does, while "1," and an empty list raise the error.
    static const QRegularExpression codigos(QStringLiteral("^\\s*\\d+\\s*(,\\s*\\d+\\s*)*$"));
    if (!codigos.match(pecas).hasMatch())
        throw db::Error(
            QCoreApplication::translate("Etiquetas", "Lista de peças inválida para a impressão: \"%1\".").arg(pecas));
    // The line break before the closing parenthesis ends a "--" comment on the last line of the
    // layout's SQL, which would otherwise swallow the parenthesis. The layout's SQL must return a
    // column ORIGEM for the filter.
    return QStringLiteral("SELECT T.* FROM (") + semPontoEVirgulaFinal(sqlLayout) +
           QStringLiteral("\n) T WHERE ORIGEM IN (") + pecas + QLatin1Char(')');
}

TImprimeEtqClass::TImprimeEtqClass(const QString& sDatabaseEtiquetas)
    : relogio([] { return QDateTime::currentDateTime(); }), FDataBaseImpressaoEtiqueta(sDatabaseEtiquetas)
{}

void TImprimeEtqClass::mostra(AvisoEtiqueta tipo, const QString& texto) const
{
    // A handler set in avisa replaces the dialogs altogether. TGeraEtiquetaTesteira sets one
    // because it prints on a thread of its own.
    if (avisa) {
        avisa(tipo, texto);
        return;
    }
    if (tipo == AvisoEtiqueta::ErroZpl)
        dialogs::error(QCoreApplication::translate("Etiquetas", "Erro ao Imprimir Etiqueta ") + texto);
    else
        dialogs::warning(texto);
}

int TImprimeEtqClass::imprimirEtiquetas(const QString& pCodigoBarras, bool, int, const QString& pPorta, qint16 pbanda)
{
    // Counts the requests that printed, from 0 to 2. A layout that does not exist throws
    // db::SilentAbort out of the loop, so the second printer is not tried.
    int impressas = 0;
    db::Result r =
        Data_Base().exec(QStringLiteral("SELECT sql FROM vegra_ven.layout_exp WHERE id_layout_exp = $1"), {IDLayout});
    // A missing layout leaves this empty, but the SQL built from it is not run: imprimirEtiqueta
    // looks the layout up first and stops there.
    const QString sql = r.rowCount() > 0 ? QString::fromUtf8(r.text(0, 0)) : QString();
    for (int i = 0; i < 2; ++i) {
        const Configuracao& cfg = Configuracoes[i];
        // With a port given, only the printers set to that port take part; without one, those that
        // have a port at all.
        if (!pPorta.isEmpty() ? cfg.Porta != pPorta : cfg.Porta.isEmpty())
            continue;
        if (cfg.Pecas.isEmpty())
            continue;
        TEtiqueta e;
        e.sqlFixaImpressao = sqlDasPecas(sql, cfg.Pecas);
        e.cracha = pCodigoBarras.trimmed();
        e.banda = pbanda;
        e.dataAbate = DataAbate;
        e.idLayoutImpressao = IDLayout;
        e.idLayoutImpressaoSecundaria = 0;
        e.portaImpressora = cfg.Porta;
        e.codigoEmpresa = EmpresaAtual();
        e.numeroCaixa = QStringLiteral("ISENTO");
        e.dataBaseName = FDataBaseImpressaoEtiqueta;
        e.imprimeTesteira = true;
        e.qtdEtiquetas = 1;
        // The registry is marked once per carcass: by printer 1's request.
        e.setaImpressaoClassificacaoFinalRastreabilidade = i == 0;
        if (imprimirEtiqueta(e))
            ++impressas;
    }
    return impressas;
}

bool TImprimeEtqClass::imprimirEtiqueta(TEtiqueta etiqueta)
{
    db::Database& base = Data_Base();
    const QString id = db::valueText(etiqueta.idLayoutImpressao);
    db::Result r =
        base.exec(QStringLiteral("SELECT id_layout_exp, descricao, prefixo, extensao, tipo, id_idioma, sql, ativo, "
                                 "coalesce(novo_layout, 0) AS novo_layout "
                                 "FROM vegra_ven.layout_exp WHERE id_layout_exp = $1"),
                  {etiqueta.idLayoutImpressao});
    if (r.rowCount() == 0) {
        mostra(AvisoEtiqueta::LayoutInexistente,
               QCoreApplication::translate("Etiquetas", "Verifique a existência do Layout Informado(%1)!").arg(id));
        // The operator has been told already, so the exception carries no text; callers catch it
        // apart from real errors.
        throw db::SilentAbort();
    }
    QVariantList layout;
    for (int c = 0; c < r.columnCount(); ++c)
        layout << r.value(0, c);

    if (ehUm(layout[cNovoLayout])) {
        try {
            const auto parametros = MontaParametrosEtiqueta(etiqueta, layout[cSql].toString());
            ImprimeEtiquetaZPL(parametros.get(), etiqueta.portaImpressora, etiqueta.sqlFixaImpressao, QString(),
                               etiqueta.idLayoutImpressao);
        } catch (const db::SilentAbort&) {
            // Caught ahead of std::exception so that it reaches the caller instead of being shown
            // as a ZPL error.
            throw;
        } catch (const std::exception& e) {
            const QString texto = dynamic_cast<const db::Error*>(&e) ? static_cast<const db::Error&>(e).message()
                                                                     : QString::fromUtf8(e.what());
            mostra(AvisoEtiqueta::ErroZpl, texto);
            return false;
        }
        return true;
    }
    // For a field-list layout, novo_layout is anything but 1, zero and null included.
    return imprimeCampos(etiqueta, layout);
}

bool TImprimeEtqClass::imprimeCampos(const TEtiqueta& etiqueta, const QVariantList& layout)
{
    db::Database& base = Data_Base();
    const QString id = db::valueText(etiqueta.idLayoutImpressao);
    // Declared outside the try so that the file lasts through the end steps, which still have to
    // send it, and is removed on return.
    ApagaAoSair spool;
    bool impresso = false;
    try {
        spool.arquivo = station::criaArquivoSpool(etiqueta.numeroCaixa, relogio);

        // A null ativo counts as active; only 0 stops the label. The throw leads to the handler
        // below, which leaves impresso false, and the end steps still run.
        if (!layout[cAtivo].isNull() && layout[cAtivo].toDouble() == 0) {
            mostra(AvisoEtiqueta::LayoutInativo,
                   QCoreApplication::translate("Etiquetas",
                                               "O Layout Informado(%1) encontra-se inativo! Por favor, verifique!")
                       .arg(id));
            throw db::Error(AbandonoImpressao::texto());
        }

        const QString sqlDados = etiqueta.sqlFixaImpressao.trimmed().isEmpty()
                                     ? semPontoEVirgulaFinal(layout[cSql].toString())
                                     : semPontoEVirgulaFinal(etiqueta.sqlFixaImpressao.trimmed());
        // The data query's columns and their types, without reading its rows.
        db::Query dados(&base);
        // LIMIT 0 makes the server describe the columns without returning a row. The parameters
        // must be bound all the same, since the statement declares them.
        dados.setSql(comoTabelaDerivada(sqlDados) + QStringLiteral(" LIMIT 0"));
        bindParametrosCampos(dados, etiqueta);
        abreSomenteLeitura(dados);

        db::Result campos = base.exec(
            QStringLiteral(
                "SELECT r.ordem AS ordem_registro, l.id_layout_exp_campo, l.id_layout_exp_registro, l.ordem, l.tipo, "
                "l.formato, l.tamanho, l.conteudo, l.nome, l.elimina_espaco_vazio, r.fixo "
                "FROM vegra_ven.layout_exp_campo l "
                "JOIN vegra_ven.layout_exp_registro r ON r.id_layout_exp_registro = l.id_layout_exp_registro "
                "WHERE r.id_layout_exp = $1 ORDER BY r.ordem, l.ordem"),
            {etiqueta.idLayoutImpressao});
        QStringList expressoes, aliases;
        for (int row = 0; row < campos.rowCount(); ++row) {
            CampoLayout campo;
            campo.ordemRegistro = campos.value(row, 0);
            campo.tipo = campos.value(row, 4).toString();
            campo.formato = campos.value(row, 5).toString();
            campo.tamanho = campos.value(row, 6);
            campo.conteudo = campos.value(row, 7).toString();
            campo.eliminaEspacoVazio = int(campos.value(row, 9).toDouble());
            campo.fixo = int(campos.value(row, 10).toDouble());
            // One field of type U is enough to switch the whole layout from the spool file to
            // direct sending.
            if (campo.tipo == u"U")
                Impressaodll = true;
            // A field's conteudo may name a column of the data query. When it does not, the column
            // name stays empty and the type is Outro, and MontaColunaLayout decides what the field
            // gives.
            const int c = dados.fieldIndex(campo.conteudo.trimmed());
            const QString coluna = c >= 0 ? dados.columns()[size_t(c)].name : QString();
            const TipoColunaLayout tipo =
                c >= 0 ? tipoColunaLayout(dados.columns()[size_t(c)].typeOid) : TipoColunaLayout::Outro;
            aliases << aliasCampo(campo);
            // The final alias is not known yet, as names are made unique only once the fields have
            // all been read, so a marker holds its place.
            const QString expr = MontaColunaLayout(campo, coluna, tipo, QStringLiteral("%ALIAS%"));
            // A field without an expression loses its alias as well. This keeps aliases and
            // expressoes the same length, which the replacement by index below relies on.
            if (expr.isEmpty())
                aliases.removeLast();
            else
                expressoes << expr;
        }
        const QStringList unicos = aliasesUnicos(aliases);
        for (qsizetype i = 0; i < expressoes.size(); ++i)
            expressoes[i].replace(QStringLiteral("\"%ALIAS%\""), QLatin1Char('"') + unicos[i] + QLatin1Char('"'));

        db::Query combinada(&base);
        combinada.setSql(montaSelectCombinado(expressoes, sqlDados));
        // The combined SELECT is built around the same data SQL, so it takes the values already
        // bound to dados.
        for (const QString& nome : dados.paramNames())
            combinada.setParam(nome, dados.param(nome));
        abreSomenteLeitura(combinada);

        // An empty result is reported but not thrown: impresso stays false, and the message lists
        // each parameter with its value so that the cause can be traced.
        if (combinada.isEmpty()) {
            QString texto =
                QCoreApplication::translate(
                    "Etiquetas", "Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! Parametros: ")
                    .arg(id);
            const QStringList nomes = parametrosDeclarados(sqlDados);
            for (const QString& nome : nomes)
                texto += nome + QStringLiteral(" = ") + db::valueText(dados.param(nome)) + QLatin1Char('\r');
            texto += QCoreApplication::translate("Etiquetas", "Total parametros: ") + QString::number(nomes.size());
            mostra(AvisoEtiqueta::SemDados, texto);
        } else if (!Impressaodll) {
            // The file was created at the start and is only added to here. It is closed when this
            // branch ends, before the end steps pass it on.
            QFile arquivo(spool.arquivo);
            if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
                throw db::Error(
                    QCoreApplication::translate("Etiquetas", "Problemas ao acessar o arquivo de impressão \"%1\"!")
                        .arg(spool.arquivo));
            QStringList nomes;
            for (const db::Column& col : combinada.columns())
                nomes << col.name;
            for (combinada.first(); !combinada.eof(); combinada.next()) {
                QStringList valores;
                for (int c = 0; c < int(nomes.size()); ++c)
                    valores << combinada.field(c).asString();
                for (const QString& linha : linhasDaLinha(nomes, valores))
                    arquivo.write(linha.toUtf8() + '\n');
            }
            // Writes are buffered, so a failure such as a full disk may show only at the flush;
            // impresso is set after it.
            if (!arquivo.flush())
                throw db::Error(
                    QCoreApplication::translate("Etiquetas", "Problemas ao acessar o arquivo de impressão \"%1\"!")
                        .arg(spool.arquivo));
            impresso = true;
        } else {
            // Rows and columns are joined with nothing between them: two rows of A and B give
            // A1B1A2B2, sent as one label. Any separator has to come from the fields themselves.
            QString texto;
            for (combinada.first(); !combinada.eof(); combinada.next()) {
                for (int c = 0; c < int(combinada.columns().size()); ++c) {
                    const QString v = combinada.field(c).asString();
                    texto += combinada.columns()[size_t(c)].name.contains(QLatin1String("UNICODE"), Qt::CaseInsensitive)
                                 ? HexParaTexto(v)
                                 : v;
                }
            }
            EnviaEtiquetaPorta(texto, etiqueta.portaImpressora);
            impresso = true;
        }
    } catch (const db::SilentAbort&) {
        // Leaves at once, without the end steps below.
        throw;
    } catch (const std::exception& e) {
        const QString texto = dynamic_cast<const db::Error*>(&e) ? static_cast<const db::Error&>(e).message()
                                                                 : QString::fromUtf8(e.what());
        mostra(AvisoEtiqueta::ErroCampos,
               QCoreApplication::translate(
                   "Etiquetas", "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r%1 - %2!\r\r%3")
                   .arg(db::valueText(layout[cId]), layout[cDescricao].toString(), texto));
        impresso = false;
    }

    // End steps, whatever happened above.
    const bool modoTexto = !Impressaodll;
    Impressaodll = false;
    if (etiqueta.idLayoutImpressao != 0)
        SetaDataUtilizacaoLayout(QStringLiteral("Data_Base"), etiqueta.idLayoutImpressao);
    // Without a cracha there is no registry row to look for.
    if (etiqueta.setaImpressaoClassificacaoFinalRastreabilidade && !etiqueta.cracha.trimmed().isEmpty())
        RegistraImpressaoRegistroAbate(etiqueta);
    if (modoTexto) {
        // The call stands first in the condition so that the file is handed over even when
        // impresso is false. The result is true only if the handler succeeded and the label had
        // been written.
        if (enviaArquivo)
            impresso = enviaArquivo(spool.arquivo, etiqueta.portaImpressora) && impresso;
        else
            EnviaArquivoPorta(spool.arquivo, etiqueta.portaImpressora);
    }
    return impresso;
}

void TImprimeEtqClass::RegistraImpressaoRegistroAbate(const TEtiqueta& etiqueta)
{
    db::Database& base = Data_Base();
    db::TransactionGuard transacao(base);
    // Only the first four characters of cracha are compared, so 01231 and 01232 mark the same rows
    // for that day and company. An invalid date binds as NULL, which equals nothing in SQL, so no
    // row is marked.
    base.exec(
        QStringLiteral("UPDATE vegra_pec.registro_abate SET imprimiu = 1 "
                       "WHERE substr(cracha, 1, 4) = substr($1, 1, 4) AND data_abate = $2 AND codigo_empresa = $3"),
        {etiqueta.cracha, etiqueta.dataAbate.isValid() ? QVariant(etiqueta.dataAbate) : QVariant(),
         etiqueta.codigoEmpresa});
    transacao.commit();
}
