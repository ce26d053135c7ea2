#pragma once

#include <QColor>
#include <QVariant>

// The lot list's rules that need no widget: the colour of a lot's row and the state of the
// "Detalhes" and "Encerrar"/"Liberar" buttons.
namespace lots {

// Weighing progress of a lot, as the legend names it.
enum class SituacaoLote
{
    NaoAbatido, // "Lotes não Abatidos": nothing weighed yet (the grid's own text colour)
    Iniciado,   // "Lotes Iniciados": some weighed, heads still missing
    Abatido,    // "Lotes Abatidos": weighed and rendered heads cover the lot
    Encerrado,  // "Lotes Encerrados": the weighing is closed
};

// pesadas: carcasses weighed; graxaBoi/graxaVaca: heads sent to rendering; cabecas: the lot's heads.
SituacaoLote situacaoLote(double pesadas, double graxaBoi, double graxaVaca, double cabecas, bool encerrado);

// The text colour of the lot's row; invalid for the grid's default.
QColor corSituacao(SituacaoLote situacao);

// The fields of a lot row the buttons depend on (null counts as 0).
struct LinhaLote
{
    bool encerrado = false;             // DATA_ENCERRAMENTO set
    long long lidosRastreabilidade = 0; // LIDOS_RASTREABILIDADE
    long long rastreado = 0;            // RASTREADO
    long long acertoEncerrado = 0;      // ACERTO_ENCERRADO
};

struct EstadoBotoes
{
    bool detalhe = false;     // b_detalhe enabled
    bool encerrar = true;     // SpeedButton1 closes ("&Encerrar"); false: re-opens ("Li&berar")
    bool speedButton1 = true; // SpeedButton1 enabled
};

// Whether an open lot may be weighed under the plant's traceability setting R
// (UTILIZA_RASTREABILIDADE): R = 0 always; R = 1 once a slaughter record of the lot has been read
// at the line, or when the lot is not traced; any other R, null included, never.
bool detalhePermitido(const QVariant& utilizaRastreabilidade, const LinhaLote& lote);

// After a search, on the row it ends on (listaVazia: no row).
EstadoBotoes botoesAposBusca(bool listaVazia, const QVariant& utilizaRastreabilidade, const LinhaLote& lote);

// When the current row changes.
EstadoBotoes botoesAoMudarLinha(const QVariant& utilizaRastreabilidade, const LinhaLote& lote);

// Why a lot may not be re-opened, checked in this order on the lot row locked for the re-opening.
enum class RecusaReabertura
{
    Nenhuma,
    NaoEncerrado,        // nothing to re-open
    SemPermissao,        // the user's employee record does not allow it
    LiberadoFaturamento, // released for invoicing
    OrigemIntegracao,    // created by the integration API
    AcertoEncerrado,     // a closed, not cancelled settlement includes it
};

struct LoteReabertura
{
    bool encerrado = false;
    long long permiteLiberar = 0; // PERMITE_LIBERAR_PES_CARCACA (null counts as 0)
    bool liberadoFaturamento = false;
    bool origemIntegracao = false;
    bool acertoEncerrado = false;
};

RecusaReabertura recusaReabertura(const LoteReabertura& lote);

} // namespace lots
