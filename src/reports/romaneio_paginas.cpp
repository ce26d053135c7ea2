/*
 * Reads a lot's data, lays it out as layout A or layout J and sends the result out. The two print
 * functions finish reading and layout before their first output step, so a database failure there
 * throws before a file is written or a page printed. Each output step then runs through tenta,
 * which turns a db::Error into a warning and lets the next step go ahead. gravaPdfRomaneio has no
 * such net, and its errors reach the caller.
 */
#include "reports/romaneio_paginas.h"

#include "data/errors.h"
#include "labels/log.h"
#include "reports/pagina.h"
#include "reports/pagina_queries.h"
#include "reports/relatorio_layout_j.h"
#include "reports/relatorio_pagina.h"

#include <QCoreApplication>
#include <QDir>

namespace reports {

namespace {

QString titulo(const QString& numeroLote)
{
    return QCoreApplication::translate("reports", "Romaneio de Abate - Lote %1").arg(numeroLote);
}

// Each way out on its own: a PDF that cannot be written does not keep the report off the printer.
template <typename F>
bool tenta(ResultadoRomaneio& r, F&& passo)
{
    try {
        passo();
        return true;
    } catch (const db::Error& e) {
        // Only db::Error becomes a warning; an exception of another type passes through and ends
        // the report.
        qCWarning(lcPrint) << "page report:" << e.message();
        r.avisos << e.message();
    }
    return false;
}

} // namespace

QString caminhoPdfRomaneio(long long idLote)
{
    // Both layouts share this path: lot 12 gives romaneio_lote_12.pdf for A and for J.
    return QDir(pastaRelatorios()).filePath(QStringLiteral("romaneio_lote_%1.pdf").arg(idLote));
}

std::optional<CabecalhoLote> leCabecalhoLote(long long idLote)
{
    const Linhas l(sql::Q_CabecalhoLote(), {{QStringLiteral("ID_LOTE_ABATE"), idLote}});
    if (l.quantidade() == 0)
        return std::nullopt;
    CabecalhoLote c;
    c.idLote = idLote;
    c.razaoSocialEmpresa = l.texto(0, "razao_social_empresa");
    c.pecuarista = l.texto(0, "pecuarista");
    c.numeroLote = l.texto(0, "numero_lote");
    c.propriedadeRural = l.texto(0, "propriedade_rural");
    c.cidade = l.texto(0, "cidade");
    c.uf = l.texto(0, "uf");
    c.cabecas = l.texto(0, "cabecas");
    c.dataInicio = QDate::fromString(l.texto(0, "data_inicio"), Qt::ISODate);
    c.horaInicio = QTime::fromString(l.texto(0, "hora_inicio"), QStringLiteral("HH:mm"));
    c.especie = l.texto(0, "especie");
    c.descricaoDestino = l.texto(0, "descricao_destino");
    c.observacoes = l.texto(0, "observacoes");
    c.sequencia = l.texto(0, "sequencia");
    return c;
}

void gravaPdfRomaneio(long long idLote, QChar layout, const QString& nomeTerminal, const QString& caminho)
{
    // The comparison is exact: a value other than capital J takes the layout A path below.
    if (layout == QLatin1Char('J')) {
        const DadosLayoutJ dados = leDadosLayoutJ(idLote);
        gravaPdf(documentoLayoutJ(montaLayoutJ(dados)), caminho, titulo(dados.cabecalho.lote));
        return;
    }
    const std::optional<CabecalhoLote> lote = leCabecalhoLote(idLote);
    if (!lote)
        throw db::Error(QCoreApplication::translate("reports", "Lote %1 não encontrado.").arg(idLote));
    gravaPdf(montaLayoutA(leDadosLayoutA(*lote, nomeTerminal)), caminho, titulo(lote->numeroLote));
}

ResultadoRomaneio imprimeRomaneioLayoutA(const CabecalhoLote& lote, const QString& nomeTerminal)
{
    const DadosLayoutA dados = leDadosLayoutA(lote, nomeTerminal);
    const DocumentoPaginas doc = montaLayoutA(dados);
    ResultadoRomaneio r;
    r.faixa = dados.faixa;
    const QString caminho = caminhoPdfRomaneio(lote.idLote);
    if (tenta(r, [&] { gravaPdf(doc, caminho, titulo(lote.numeroLote)); }))
        r.pdf = caminho;
    r.impresso = tenta(r, [&] { imprimeNaImpressoraPadrao(doc, titulo(lote.numeroLote)); });
    // The layout's own warnings, such as an unreadable logo, follow those of the output steps.
    r.avisos << doc.avisos;
    return r;
}

ResultadoRomaneio imprimeRomaneioLayoutJ(long long idLote, const QString& porta)
{
    const DadosLayoutJ dados = leDadosLayoutJ(idLote);
    const GradeJ grade = montaLayoutJ(dados);
    ResultadoRomaneio r;
    const QString caminho = caminhoPdfRomaneio(idLote);
    if (tenta(r, [&] { gravaPdf(documentoLayoutJ(grade), caminho, titulo(dados.cabecalho.lote)); }))
        r.pdf = caminho;
    // The path is set before the write is tried, so it is filled even when the text copy fails;
    // avisos then holds the reason.
    r.texto = QDir(pastaRelatorios()).filePath(QStringLiteral("RDprint.TXT"));
    tenta(r, [&] { gravaTextoLayoutJ(grade, r.texto); });
    r.impresso = tenta(r, [&] { enviaLayoutJ(grade, porta); });
    return r;
}

} // namespace reports
