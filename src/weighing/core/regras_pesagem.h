#pragma once

#include "devices/decimal.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>
#include <utility>

// The weighing rules that need no screen: numbering, minimum weight, the settlement discount, the
// banda B tab and copy, the expected carcass and the chamber address. Weights are exact decimals.
namespace regras {

using station::Decimal;

// A weight read from a record or a parameter (numeric comes back as a double): its exact decimal.
// Database numerics up to 15 significant digits read back exactly; null is 0.
Decimal pesoDe(const QVariant& valor);
// The weight bound to a statement: exact decimal text, never a binary double.
QVariant parametroPeso(const Decimal& peso);

// The numbers of a new carcass's two halves: after the highest either half of the lot used.
std::pair<qint64, qint64> proximosNumeros(qint64 maiorBandaA, qint64 maiorBandaB);

// A weight counts only when the scale read it (or the station reads a weights file) and it is
// over the species' minimum.
bool pesoMinimoAceito(const Decimal& peso, const Decimal& minimo, bool lidoDaBalanca);

// The company's settlement discount on a carcass's total, when it applies by default:
// percentual % of the total, exact. The weight class is looked up with total less this discount.
Decimal descontoAcerto(const Decimal& total, const Decimal& percentual, bool aplicaPorPadrao);
Decimal pesoParaClasse(const Decimal& total, const Decimal& percentual, bool aplicaPorPadrao);

// The banda B tab shows when labels go without traceability, the company classifies each banda
// and the final classification is done at the scale.
bool abaBandaBVisivel(int etiquetaSemRastreabilidade, int desclassificacaoPorBanda, int modoClassificacaoFinal);
// Banda B takes banda A's classification unless the operator may keep them apart and did.
bool copiaBandaB(bool opcaoOculta, bool manterMesmaClassificacao);
// Entering the banda B page with its typification or quality still empty copies banda A's.
bool copiaBandaBAoEntrar(bool naPaginaBandaB, bool destinoBVazio, bool qualidadeBVazia);

// The slaughter sequence expected on the scale: the one after the last weighed, or the lot's
// first when none was.
qint64 sequenciaEsperada(qint64 ultimaPesada, qint64 primeiraDoLote);
enum class Sequencia
{
    Esperada,       // weighs on
    OutraLinha,     // the animal belongs to another production line: the screen closes
    ForaDeSequencia // the operator confirms or corrects the order
};
Sequencia confereSequencia(qint64 linhaDoRegistro, qint64 linhaDaTela, qint64 sequencia, qint64 esperada);

// What the station knows of a chamber address before a carcass goes into it.
struct Endereco
{
    std::optional<QString> tipoCamara; // none when the address has no chamber type
    std::optional<QString> motivoBloqueio;
    bool disponivel = false;
    QString descricao;
    QString modoArmazenagem; // C: pieces, P: pallets
    QString tipoEndereco;    // U: single, C: collective
    qint64 posicoes = 0;
    qint64 enderecadas = 0;
    qint64 livres = 0;
    bool alocado = false;
};
// The message that refuses the address, or none when a carcass may go into it.
std::optional<QString> recusaEndereco(const Endereco& endereco);

// Carcass labels while weighing. The weighing label prints when labels go without traceability, or
// traceability labels print at the scale outside final-classification mode; never with the
// simultaneous final-classification labels, never while a reversal is being generated.
bool etiquetaNaPesagem(int etiquetaSemRastreabilidade, int localEtiquetaRastreabilidade, int modoClassificacaoFinal,
                       int etiquetasSimultaneas, bool gerandoEstorno);
// The final-classification labels print on two printers right after the carcass is stored.
bool etiquetaRastreadaSimultanea(int localEtiquetaRastreabilidade, int modoClassificacaoFinal,
                                 int etiquetasSimultaneas);
// One label per half ("C") prints the first half's label; so does a species weighed whole.
bool etiquetaPrimeiraBanda(const QString& quandoImprime, const QString& pesagemEspecie);
// The banda of the label printed once the carcass is stored: 2 with one label per half, else 0
// (the whole carcass).
int bandaEtiquetaCarcaca(const QString& quandoImprime);
// Why the simultaneous printing cannot be configured, checked in this order; none when it can.
std::optional<QString> recusaImpressaoSimultanea(const QString& portaImpressora1, const QString& portaImpressora2,
                                                 const QVariant& layoutClassificacao, int layoutAtivo,
                                                 const QString& computador);

// A lot change leaves nothing half done: no carcass on the scale, no first half weighed.
std::optional<QString> recusaTrocaLote(bool pesoNaBalanca, bool primeiraBandaPesada);

// The lot a typed slaughter sequence names, as the database has it.
struct LoteDaSequencia
{
    qint64 idLote = 0;
    bool encerrado = false;
    qint64 cabecas = 0;
    qint64 pesadas = 0;
};
// Why a typed sequence cannot be weighed, or none. The lot is looked up only for a number.
std::optional<QString> recusaSequencia(bool numero, const std::optional<LoteDaSequencia>& lote, qint64 loteAtual);

} // namespace regras
