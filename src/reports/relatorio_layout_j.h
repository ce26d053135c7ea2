#pragma once

#include "devices/decimal.h"
#include "reports/pagina.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The lot's romaneio on the dot-matrix grid (layout J): 66 lines of 90 columns a page, texts placed
// at (line, column) in normal, bold or expanded print. A header block, one line per carcass with its
// gross and discounted weights and arrobas (15 kg), and the summary by species, destination and
// classification. The grid is saved as plain text ("RDprint.TXT"), sent raw to a printer port with
// Epson control codes, and drawn as a PDF.
namespace reports {

struct CabecalhoJ
{
    QString razaoEmpresa;
    QString lote;
    QDate dataAbate;
    QDate dataImpressa;
    QString pecuarista;
    QString usuario;
    QString assessor;
    QString fazenda;
    QString cidade;
    QString contrato;
};

struct CarcacaJ
{
    std::optional<long long> sequencia; // none without a slaughter registry row
    QString especie;
    station::Decimal peso1, peso2, pesoTotal;
    station::Decimal peso1Descontado, peso2Descontado, pesoTotalDescontado;
    station::Decimal pesoArroba;
    QString classificacao; // the typification, printed under "DESTINO"
    QString faixaPeso;     // the weighing class, printed under "CLASSIFICACAO"
};

struct ResumoJ
{
    QString especie, destino, classificacao;
    long long qtdeCabecas = 0;
    station::Decimal pesoBruto, quebraPeso, pesoLiquido, mediaKg, mediaKgArroba;
};

struct TotaisJ
{
    long long qtdeCabecas = 0;
    station::Decimal pesoBruto, quebraPeso, pesoLiquido, mediaKg;
};

struct DadosLayoutJ
{
    CabecalhoJ cabecalho;
    std::vector<CarcacaJ> carcacas;
    std::vector<ResumoJ> resumo;
    TotaisJ totais;
};

// From Data_Base, for the lot.
DadosLayoutJ leDadosLayoutJ(long long idLote);

enum class EstiloJ
{
    Normal,
    Negrito,
    Expandido,
};

struct TextoGrade
{
    int pagina = 0; // from 0
    int linha = 1;  // 1 to 66
    int coluna = 1; // 1 to 90
    EstiloJ estilo = EstiloJ::Normal;
    QString texto;
};

struct GradeJ
{
    static constexpr int linhas = 66;
    static constexpr int colunas = 90;
    int paginas = 1;
    std::vector<TextoGrade> textos;

    // One line of a page as plain text (trailing blanks dropped); later texts overwrite earlier ones.
    QString linha(int pagina, int linha) const;
};

GradeJ montaLayoutJ(const DadosLayoutJ& dados);

// Plain text: each page's lines up to its last written one, CR LF each, and a form feed after each
// page; accents transliterated, so any printer or editor reads it.
QByteArray textoPlano(const GradeJ& grade);
// The same for an Epson-compatible printer: reset first, bold and expanded by their control codes.
QByteArray textoImpressora(const GradeJ& grade);
// The grid drawn on A4: 12 characters an inch, 6 lines an inch, Courier.
DocumentoPaginas documentoLayoutJ(const GradeJ& grade);

// ImprimeRomaneioLayoutJ without preview, in two steps that fail apart: the grid saved as plain
// text (the file replaced), and the grid sent raw to a printer port. Each throws db::Error.
void gravaTextoLayoutJ(const GradeJ& grade, const QString& arquivo);
void enviaLayoutJ(const GradeJ& grade, const QString& porta);

} // namespace reports
