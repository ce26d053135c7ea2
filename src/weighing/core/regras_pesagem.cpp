/*
 * Decides the weighing questions from plain values, with no database, screen or stored state, so
 * the functions can be called in any order. Weights enter through pesoDe, are computed as Decimal
 * with each result passed through exato, and leave through parametroPeso. The functions that
 * return an optional text give the operator's refusal message, or nothing when the action may go
 * on; their checks run from top to bottom and the first that matches decides the message. The
 * texts are looked up by context and source string, so changing either one detaches its
 * translation.
 */
#include "weighing/core/regras_pesagem.h"

#include "devices/scale_number.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace regras {

namespace {
// Unwraps the result of a Decimal operation, which is empty when the value does not fit. Throwing
// keeps an overflowed weight from going on as 0 or as a rounded figure.
Decimal exato(std::optional<Decimal> valor)
{
    // Weights and percentages of a carcass are far inside the 18 digits a Decimal holds.
    if (!valor)
        throw std::overflow_error("weight out of range");
    return *valor;
}
} // namespace

// Anything that is not a finite number becomes 0: null, text that does not parse, infinity or NaN.
// A caller that must tell a missing weight from a zero one has to test the variant first.
Decimal pesoDe(const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid())
        return Decimal();
    bool ok = false;
    const double d = valor.toDouble(&ok);
    if (!ok)
        return Decimal();
    if (!std::isfinite(d))
        return Decimal();
    // 15 significant digits: what a double holds exactly, so a numeric of up to 15 digits reads back
    // as itself and a sum made in doubles (250.29999…) as the decimal it stands for.
    const int inteiros = d == 0 ? 1 : std::max(1, int(std::floor(std::log10(std::fabs(d)))) + 1);
    // The decimals are what the integer digits leave of 15. For 250.29999999999998 there are 3
    // integer digits, so 12 decimals are printed and the text is 250.300000000000. A value below 1
    // counts as one integer digit and gets 14 decimals; from 15 integer digits on there are none.
    // Zero is singled out above because its logarithm is minus infinity, which cannot be converted
    // to int.
    const QByteArray texto = QByteArray::number(d, 'f', std::clamp(15 - inteiros, 0, Decimal::maxDigits));
    return station::parseScaleNumber(texto).value_or(Decimal());
}

QVariant parametroPeso(const Decimal& peso)
{
    return QString::fromLatin1(peso.toText());
}

// Both numbers follow the overall maximum, so the halves of a carcass stay consecutive: maxima 7
// and 8 give 9 and 10. A lot with nothing stored, passed as 0 and 0, starts at 1 and 2.
std::pair<qint64, qint64> proximosNumeros(qint64 maiorBandaA, qint64 maiorBandaB)
{
    const qint64 maior = std::max(maiorBandaA, maiorBandaB);
    return {maior + 1, maior + 2};
}

// The comparison is strict: with a minimum of 60, a weight of 60 is refused and 60.1 accepted.
// With a minimum of 0 an empty scale is still refused.
bool pesoMinimoAceito(const Decimal& peso, const Decimal& minimo, bool lidoDaBalanca)
{
    return lidoDaBalanca && peso > minimo;
}

Decimal descontoAcerto(const Decimal& total, const Decimal& percentual, bool aplicaPorPadrao)
{
    if (!aplicaPorPadrao || percentual <= Decimal())
        return Decimal();
    // The product is a hundred times the discount, and shifting by two decimal places divides it
    // by 100 without rounding: 250.3 at 2 % gives 500.6, then 5.006.
    return exato(exato(multiply(total, percentual)).shifted(2));
}

// With the same figures, 250.3 less 5.006 gives 245.294. When the discount does not apply, the
// total comes back unchanged.
Decimal pesoParaClasse(const Decimal& total, const Decimal& percentual, bool aplicaPorPadrao)
{
    return exato(subtract(total, descontoAcerto(total, percentual, aplicaPorPadrao)));
}

// Each setting must be exactly 1; any other value hides the tab.
bool abaBandaBVisivel(int etiquetaSemRastreabilidade, int desclassificacaoPorBanda, int modoClassificacaoFinal)
{
    return etiquetaSemRastreabilidade == 1 && desclassificacaoPorBanda == 1 && modoClassificacaoFinal == 1;
}

bool copiaBandaB(bool opcaoOculta, bool manterMesmaClassificacao)
{
    return opcaoOculta || manterMesmaClassificacao;
}

// One empty field is enough to ask for the copy, even if the other has already been filled in.
bool copiaBandaBAoEntrar(bool naPaginaBandaB, bool destinoBVazio, bool qualidadeBVazia)
{
    return naPaginaBandaB && (destinoBVazio || qualidadeBVazia);
}

// Zero stands for no carcass weighed yet. After 41 the answer is 42; with 0 and a lot that starts
// at 30 it is 30.
qint64 sequenciaEsperada(qint64 ultimaPesada, qint64 primeiraDoLote)
{
    return ultimaPesada != 0 ? ultimaPesada + 1 : primeiraDoLote;
}

Sequencia confereSequencia(qint64 linhaDoRegistro, qint64 linhaDaTela, qint64 sequencia, qint64 esperada)
{
    // The line is compared before the sequence, so an animal of another line is reported as such
    // even when its number is the expected one.
    if (linhaDoRegistro != linhaDaTela)
        return Sequencia::OutraLinha;
    return sequencia == esperada ? Sequencia::Esperada : Sequencia::ForaDeSequencia;
}

std::optional<QString> recusaEndereco(const Endereco& e)
{
    // An address without a chamber type passes this check; only a type that is present and is
    // neither "C" nor "S" is refused.
    if (e.tipoCamara && *e.tipoCamara != QLatin1String("C") && *e.tipoCamara != QLatin1String("S"))
        return QCoreApplication::translate("TF_PesagemAbateDetalhe", "O Endereçamento só pode ser Tipo de Câmara \"Carcaça\" ou \"Carcaça Sequestro\"! "
                  "Por favor, verifique!");
    // The presence of a reason is what blocks, so even an empty reason text refuses the address.
    if (e.motivoBloqueio)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe", "Endereço não pode ser utilizado porque ele está bloqueado pelo Motivo: \"%1\" !")
            .arg(*e.motivoBloqueio);
    if (!e.disponivel)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe", "Operação não permitida! Endereço não encontrado ou não disponível!");
    // Any mode other than "C" is refused here, an empty one included.
    if (e.modoArmazenagem != QLatin1String("C"))
        return QCoreApplication::translate("TF_PesagemAbateDetalhe", "Não é permitido endereçar Peças em Endereços configurados para Armazenar Pallets! "
                  "Por favor, verifique!");
    // Occupied is tested before allocated, so a single address that is both gets the message that
    // names it.
    if (e.tipoEndereco == QLatin1String("U") && e.enderecadas >= 1)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe", "Operação não permitida! O Endereço %1 é do tipo Único e já existe uma Carcaça endereçada!")
            .arg(e.descricao);
    if (e.tipoEndereco == QLatin1String("U") && e.alocado)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe", "Operação não permitida! Endereço informado já alocado!");
    // The decision rests on livres alone; posicoes and enderecadas only fill in the message. The
    // three values go in with one arg call, so a percent sign followed by a digit in the
    // description is not taken for a placeholder.
    if (e.tipoEndereco == QLatin1String("C") && e.livres < 1)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe", "Operação não permitida! O Endereço %1 é do tipo Coletivo com Capacidade para %2 Peças, e "
                  "já existem %3 Peças endereçadas!")
            .arg(e.descricao, QString::number(e.posicoes), QString::number(e.enderecadas));
    return std::nullopt;
}

// This and etiquetaRastreadaSimultanea can never both be true, since one needs
// etiquetasSimultaneas to be 0 and the other 1. Labels without traceability print in either
// classification mode, whereas traceability labels at the scale also need mode 0.
bool etiquetaNaPesagem(int etiquetaSemRastreabilidade, int localEtiquetaRastreabilidade, int modoClassificacaoFinal,
                       int etiquetasSimultaneas, bool gerandoEstorno)
{
    return (etiquetaSemRastreabilidade == 1 || (localEtiquetaRastreabilidade == 1 && modoClassificacaoFinal == 0)) &&
           etiquetasSimultaneas == 0 && !gerandoEstorno;
}

bool etiquetaRastreadaSimultanea(int localEtiquetaRastreabilidade, int modoClassificacaoFinal,
                                 int etiquetasSimultaneas)
{
    return localEtiquetaRastreabilidade == 1 && modoClassificacaoFinal == 0 && etiquetasSimultaneas == 1;
}

// "U" is the whole-carcass weighing mode: there is no second half to wait for, so the label goes
// out with the only weighing.
bool etiquetaPrimeiraBanda(const QString& quandoImprime, const QString& pesagemEspecie)
{
    return quandoImprime == QLatin1String("C") || pesagemEspecie == QLatin1String("U");
}

int bandaEtiquetaCarcaca(const QString& quandoImprime)
{
    return quandoImprime == QLatin1String("C") ? 2 : 0;
}

std::optional<QString> recusaImpressaoSimultanea(const QString& portaImpressora1, const QString& portaImpressora2,
                                                 const QVariant& layoutClassificacao, int layoutAtivo,
                                                 const QString& computador)
{
    if (portaImpressora1.isEmpty())
        return QCoreApplication::translate(
                   "TF_PesagemAbateDetalhe",
                   "Atenção! Porta Impressora#1 não informada nos parâmetros da Estação de Trabalho ") +
               computador;
    if (portaImpressora2.isEmpty())
        return QCoreApplication::translate(
                   "TF_PesagemAbateDetalhe",
                   "Atenção! Porta Impressora#2 não informada nos parâmetros da Estação de Trabalho ") +
               computador;
    // The layout must be known to exist before its active flag is judged, and the message below
    // prints its number.
    if (layoutClassificacao.isNull() || !layoutClassificacao.isValid())
        return QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                           "É necessário informar o layout de etiqueta na aba \"Classificação "
                                           "Final\" no programa \"Parâmetros Compra de Gado\" !");
    if (layoutAtivo == 0)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                           "O Layout (%1) parametrizado na aba \"Classificação Final\" no programa "
                                           "\"Parâmetros Compra de Gado\", está \"Inativo\" ")
            .arg(layoutClassificacao.toLongLong());
    return std::nullopt;
}

// With both conditions present the operator is first told to clear the scale, and hears of the
// first half on the next try.
std::optional<QString> recusaTrocaLote(bool pesoNaBalanca, bool primeiraBandaPesada)
{
    if (pesoNaBalanca)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                           "É Necessário Retirar a Carcaça da Balança para efetuar a mudança do lote!");
    if (primeiraBandaPesada)
        return QCoreApplication::translate(
            "TF_PesagemAbateDetalhe",
            "É Necessário Estornar a Pesagem da Primeira Banda para efetuar a mudança do lote!");
    return std::nullopt;
}

// The order matters: without a number no lot was looked up, so a missing lot would give the wrong
// message, and the lot must be known to exist before its fields are read.
std::optional<QString> recusaSequencia(bool numero, const std::optional<LoteDaSequencia>& lote, qint64 loteAtual)
{
    if (!numero)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                           "Atenção! A Sequência informada é inválida, digite somente números!");
    if (!lote)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                           "Atenção! A sequência informada não pertence a esta data de abate!");
    // The current lot is tested before the closed and fully weighed states, so typing its own
    // sequence always gets this answer.
    if (lote->idLote == loteAtual)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                           "Atenção! A sequência informada ja está sendo pesada!");
    if (lote->encerrado)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                           "Atenção! Está sequência está com o Abate encerrado!");
    // A lot with 0 heads and 0 weighed also counts as complete and is refused.
    if (lote->cabecas == lote->pesadas)
        return QCoreApplication::translate("TF_PesagemAbateDetalhe",
                                           "Atenção! Todas as cabeças desta Sequência foram pesadas!");
    return std::nullopt;
}

} // namespace regras
