#pragma once

#include "reports/relatorio_fita.h"

#include <QString>
#include <QStringList>
#include <optional>

// The full reprint of the lot for plants with a page report: layout A on the default printer,
// layout J on the romaneio's port. Both keep the report as a PDF in the reports folder, so a plant
// can file or mail it. Database failures throw; what goes wrong on the way out (the PDF, the
// printer, the port) is collected as warnings for the operator, and the rest still runs.
namespace reports {

struct ResultadoRomaneio
{
    FaixaCabecas faixa; // the lot's id range the summaries covered
    QString pdf;        // the PDF written; empty when it could not be
    QString texto;      // layout J: the plain-text copy (RDprint.TXT)
    bool impresso = false;
    QStringList avisos;
};

// The lot's PDF in the reports folder; named by the lot's id, never by text from the database.
QString caminhoPdfRomaneio(long long idLote);

// The lot's header read by its id; nullopt when there is no such lot.
std::optional<CabecalhoLote> leCabecalhoLote(long long idLote);

// The lot's report as a PDF only, for a tool or a mail: layout 'A' or 'J'. Throws db::Error.
void gravaPdfRomaneio(long long idLote, QChar layout, const QString& nomeTerminal, const QString& caminho);

ResultadoRomaneio imprimeRomaneioLayoutA(const CabecalhoLote& lote, const QString& nomeTerminal);
ResultadoRomaneio imprimeRomaneioLayoutJ(long long idLote, const QString& porta);

} // namespace reports
