#include "reports/romaneio_paginas.h"

#include "data/errors.h"
#include "labels/log.h"
#include "reports/pagina.h"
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
        qCWarning(lcPrint) << "page report:" << e.message();
        r.avisos << e.message();
    }
    return false;
}

} // namespace

QString caminhoPdfRomaneio(long long idLote)
{
    return QDir(pastaRelatorios()).filePath(QStringLiteral("romaneio_lote_%1.pdf").arg(idLote));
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
    r.texto = QDir(pastaRelatorios()).filePath(QStringLiteral("RDprint.TXT"));
    tenta(r, [&] { gravaTextoLayoutJ(grade, r.texto); });
    r.impresso = tenta(r, [&] { enviaLayoutJ(grade, porta); });
    return r;
}

} // namespace reports
