#include "weighing/leitor_cartoes.h"

#include "devices/portas.h"
#include "screens/base/dialogs.h"
#include "screens/base/lookup_combo.h"
#include "screens/base/serial_port_dialog.h"
#include "weighing/core/cartao_classificacao.h"
#include "weighing/core/weighing_log.h"

#include <QComboBox>
#include <QDialog>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

bool podeFocar(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

LeitorCartoes::LeitorCartoes(QWidget* tela) : QObject(tela), tela_(tela), leitor_(new station::LeitorCodigoBarras(this))
{
    setObjectName(QStringLiteral("leitorCartoes"));
    leitor_->setObjectName(QStringLiteral("ComDataPacket1"));
}

void LeitorCartoes::abre(const TParametrizacaoPeriferico& parametro)
{
    // A port we hold already does not count as existing: an open reader stays as it is.
    const std::optional<station::ConfiguracaoLeitor> configuracao = station::configuracaoLeitorEstacao(parametro);
    if (!configuracao)
        return;
    leitor_->configura(*configuracao);
    leitor_->abre();
}

void LeitorCartoes::configura(const TParametrizacaoPeriferico& parametro)
{
    leitor_->fecha();
    station::SerialSettings escolhidas = leitor_->portaAtual();
    const QList<qint32> velocidades(station::kReaderSpeeds.begin(), station::kReaderSpeeds.end());
    station::SerialPortDialog dialogo(escolhidas, velocidades, tela_);
    if (dialogs::exec(dialogo) == QDialog::Accepted)
        escolhidas = dialogo.settings();
    // Cancelled, the port was closed all the same: it is stored and opened again as it was.
    leitor_->configura({escolhidas, station::fimCodigoEstacao(parametro)});
    station::storePortSettings(*leitor_->porta(), QString(), station::kPortLeitorIni);
    if (!leitor_->abre())
        dialogs::error(tr("Não foi possível abrir a porta de comunicação: ") + leitor_->nomePorta());
}

void LeitorCartoes::fecha()
{
    leitor_->fecha();
}

void LeitorCartoes::trataCodigo(const QString& codigo, const QString& stringFimLeitor)
{
    if (tratando_) {
        qCDebug(lcWeighing) << "reader code dropped while a card is handled:" << codigo;
        return;
    }
    const QScopedValueRollback<bool> tratando(tratando_, true);
    // The line starts clean for the next card, whatever became of this one: what piled up while
    // it was handled (a card read twice, noise) is not taken for a new card.
    const auto limpa = qScopeGuard([this] { leitor_->limpaBuffers(); });
    // Quality is chosen only where the plant lets the operator choose it.
    const bool qualidade = alvos_.qualidade && alvos_.qualidade->combo() && alvos_.qualidade->combo()->isEnabled();
    const std::optional<regras::CartaoClassificacao> cartao =
        regras::lerCartaoClassificacao(codigo, stringFimLeitor, qualidade);
    if (!cartao) {
        qCDebug(lcWeighing) << "reader code ignored:" << codigo;
        return;
    }
    station::LookupCombo* lookup = nullptr;
    switch (cartao->alvo) {
    case regras::AlvoCartao::Especie:
        lookup = alvos_.especie;
        break;
    case regras::AlvoCartao::Destino:
        lookup = alvos_.destino;
        break;
    case regras::AlvoCartao::Qualidade:
        lookup = alvos_.qualidade;
        break;
    case regras::AlvoCartao::Tipificacao:
        lookup = alvos_.tipificacao;
        break;
    case regras::AlvoCartao::Nenhum:
        break;
    }
    if (lookup)
        lookup->setChave(regras::chaveCartao(*cartao));
    // The selection above is immediate: nothing has to run before the focus moves.
    if (podeFocar(alvos_.pesoPrimeiraBanda))
        alvos_.pesoPrimeiraBanda->setFocus(Qt::OtherFocusReason);
}
