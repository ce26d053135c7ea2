/*
 * Turns plain values of a lot row into its progress, its text colour, the state of the buttons and
 * the reason a re-opening is refused. Nothing here keeps state or reaches the database, so the
 * grid can call it while painting. Both button functions build on detalhePermitido and differ in
 * how they choose between closing and re-opening.
 */
#include "lots/lot_rules.h"

namespace lots {

SituacaoLote situacaoLote(double pesadas, double graxaBoi, double graxaVaca, double cabecas, bool encerrado)
{
    if (encerrado)
        return SituacaoLote::Encerrado;
    const double cobertas = pesadas + graxaBoi + graxaVaca;
    // With 50 head, 30 weighed and 10 rendered cover 40, so the lot is started; 10 more weighed
    // make it complete. Rendered heads alone never start a lot.
    if (pesadas != 0 && cobertas < cabecas)
        return SituacaoLote::Iniciado;
    if (cobertas >= cabecas)
        return SituacaoLote::Abatido;
    return SituacaoLote::NaoAbatido;
}

QColor corSituacao(SituacaoLote situacao)
{
    switch (situacao) {
    case SituacaoLote::Iniciado:
        return QColor(255, 0, 0);
    case SituacaoLote::Abatido:
        return QColor(0, 0, 255);
    case SituacaoLote::Encerrado:
        return QColor(0, 128, 0);
    case SituacaoLote::NaoAbatido:
        break;
    }
    return {};
}

bool detalhePermitido(const QVariant& utilizaRastreabilidade, const LinhaLote& lote)
{
    if (lote.encerrado || !utilizaRastreabilidade.isValid() || utilizaRastreabilidade.isNull())
        return false;
    bool numero = false;
    const double r = utilizaRastreabilidade.toDouble(&numero);
    if (!numero)
        return false;
    if (r == 0)
        return true;
    if (r == 1)
        return lote.lidosRastreabilidade > 0 || lote.rastreado == 0;
    return false;
}

EstadoBotoes botoesAposBusca(bool listaVazia, const QVariant& utilizaRastreabilidade, const LinhaLote& lote)
{
    EstadoBotoes estado;
    estado.detalhe = !listaVazia && detalhePermitido(utilizaRastreabilidade, lote);
    // The close/re-open button follows the closure date alone.
    estado.encerrar = !lote.encerrado;
    estado.speedButton1 = estado.encerrar || lote.acertoEncerrado == 0;
    return estado;
}

EstadoBotoes botoesAoMudarLinha(const QVariant& utilizaRastreabilidade, const LinhaLote& lote)
{
    // A lot that may not be weighed offers "Li&berar" here even while it is open; re-opening an
    // open lot then does nothing (LiberaLote checks the closure itself).
    EstadoBotoes estado;
    estado.detalhe = detalhePermitido(utilizaRastreabilidade, lote);
    // For an open, traced lot without reads under setting 1, this is false where botoesAposBusca
    // gives true.
    estado.encerrar = estado.detalhe;
    estado.speedButton1 = estado.encerrar || lote.acertoEncerrado == 0;
    return estado;
}

RecusaReabertura recusaReabertura(const LoteReabertura& lote)
{
    if (!lote.encerrado)
        return RecusaReabertura::NaoEncerrado;
    if (lote.permiteLiberar != 1)
        return RecusaReabertura::SemPermissao;
    if (lote.liberadoFaturamento)
        return RecusaReabertura::LiberadoFaturamento;
    if (lote.origemIntegracao)
        return RecusaReabertura::OrigemIntegracao;
    if (lote.acertoEncerrado)
        return RecusaReabertura::AcertoEncerrado;
    return RecusaReabertura::Nenhuma;
}

} // namespace lots
