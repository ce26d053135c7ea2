#pragma once

#include "devices/decimal.h"
#include "reports/pagina.h"
#include "reports/relatorio_fita.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

// The lot's romaneio as an A4 page report (layout A): the lot header, every carcass in two columns,
// the lot's totals, a block per species with its classification, typification and quality, and the
// final summary. Read from the database first, then laid out as positioned items (pagina.h).
//
// Texts that do not fit their field are cut and end with "…" (never drawn smaller); numbers are
// never cut. A logo that cannot be read leaves its place empty and adds a warning to the document.
namespace reports {

struct CarcacaPagina
{
    long long carcaca1 = 0;
    long long carcaca2 = 0;
    station::Decimal peso, peso2, total;
    QString especie;
    QString sigla;
};

struct TotaisPagina
{
    station::Decimal totalFinal;
    long long cabecas = 0;
    station::Decimal media;
};

struct LinhaTotal
{
    QString descricao;
    long long quantidade = 0;
    station::Decimal peso;
    station::Decimal media;
};

struct BlocoEspecie
{
    QString descricao;
    TotaisPagina totais;
    std::vector<LinhaTotal> classificacoes, tipificacoes, qualidades;
};

struct DadosLayoutA
{
    CabecalhoLote lote;
    FaixaCabecas faixa;
    std::vector<CarcacaPagina> carcacas;
    std::vector<BlocoEspecie> especies;
    TotaisPagina totalLote;
    QString usuario;
    QDateTime emissao;
    QImage logotipo;
    bool logotipoIlegivel = false; // the company has a logo that does not load
};

// Everything the report shows, from Data_Base: the carcasses the station sees (nomeTerminal), by id,
// and the summaries over the lot's whole id range.
DadosLayoutA leDadosLayoutA(const CabecalhoLote& lote, const QString& nomeTerminal);

// The page geometry, in millimetres from the printable area's top-left corner.
namespace layout_a {
constexpr double alturaLinha = 4.2;
constexpr double topoDetalhe = 51.6;
constexpr double limiteDetalhe = 277.0; // the footer's rule sits just below
constexpr double deslocamentoColuna = 98.5;
constexpr int linhasPorColuna = int((limiteDetalhe - topoDetalhe) / alturaLinha); // 53
} // namespace layout_a

DocumentoPaginas montaLayoutA(const DadosLayoutA& dados);

} // namespace reports
