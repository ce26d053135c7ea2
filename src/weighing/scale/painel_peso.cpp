#include "weighing/scale/painel_peso.h"

#include "devices/device_link.h"

#include <QLabel>
#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

void pinta(QWidget* w, const QColor& cor)
{
    if (!w)
        return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

PainelPeso::PainelPeso(CicloPesagem& ciclo, const Controles& controles, QObject* parent)
    : QObject(parent), m_c(controles), m_silencio(new QTimer(this))
{
    m_silencio->setSingleShot(true);
    connect(&ciclo, &CicloPesagem::painelAtualizado, this, &PainelPeso::mostra);
    connect(&ciclo, &CicloPesagem::estadoAtualizado, this, &PainelPeso::colore);
    connect(&ciclo, &CicloPesagem::conexaoPerdida, this, [this](const QString& mensagem) {
        m_silencio->stop();
        m_avisoSilencio = false;
        avisa(mensagem);
    });
    connect(&ciclo, &CicloPesagem::conexaoRestabelecida, this, [this] {
        m_avisoSilencio = false;
        limpaAviso();
    });
    // A stable weight the station would refuse: said where the link's messages go, until it is
    // taken away.
    connect(&ciclo, &CicloPesagem::pesoRecusado, this, [this](const QString& motivo) {
        if (motivo.isEmpty())
            limpaAviso();
        else
            avisa(motivo);
    });
    // A stable weight not taken: what to do, until the scale empties or a weight is taken.
    connect(&ciclo, &CicloPesagem::pesoNaoTomado, this, [this](const QString& motivo) {
        m_avisoNaoTomado = true;
        avisa(motivo);
    });
    connect(&ciclo, &CicloPesagem::pesoTomado, this, [this] { esqueceNaoTomado(); });
    connect(&ciclo, &CicloPesagem::estadoAtualizado, this, [this](EstadoPeso estado) {
        if (estado == EstadoPeso::Abaixo)
            esqueceNaoTomado();
    });
    // An open link that brings nothing looks like an empty scale: the panel says so, once, until
    // the next bytes come.
    station::DeviceLink* link = ciclo.link();
    auto arma = [this, &ciclo] { m_silencio->start(std::max(ciclo.limiteLeituraMs(), 1)); };
    connect(link, &station::DeviceLink::stateChanged, this, [this, arma](station::LinkState estado) {
        if (estado == station::LinkState::Open) {
            arma();
        } else {
            m_silencio->stop();
            if (m_avisoSilencio) {
                m_avisoSilencio = false;
                limpaAviso();
            }
        }
    });
    connect(link, &station::DeviceLink::received, this, [this, arma] {
        arma();
        if (m_avisoSilencio) {
            m_avisoSilencio = false;
            limpaAviso();
        }
    });
    connect(m_silencio, &QTimer::timeout, this, [this, link] {
        if (!link->isOpen() || m_avisoSilencio)
            return;
        m_avisoSilencio = true;
        avisa(tr("Nenhuma leitura chega da balança: verifique o indicador e o cabo."));
    });
    if (link->isOpen())
        arma();
}

void PainelPeso::avisa(const QString& mensagem)
{
    if (!m_c.conexao)
        return;
    m_c.conexao->setText(mensagem);
    m_c.conexao->show();
}

void PainelPeso::esqueceNaoTomado()
{
    if (std::exchange(m_avisoNaoTomado, false))
        limpaAviso();
}

void PainelPeso::limpaAviso()
{
    if (!m_c.conexao)
        return;
    m_c.conexao->clear();
    m_c.conexao->hide();
}

void PainelPeso::mostra(const QString& bruto, const QString& tara, const QString& liquido)
{
    if (m_c.bruto)
        m_c.bruto->setText(bruto);
    if (m_c.tara)
        m_c.tara->setText(tara);
    if (m_c.liquido)
        m_c.liquido->setText(liquido);
    repinta();
}

void PainelPeso::colore(EstadoPeso estado, bool lampada)
{
    pinta(m_c.liquido, estado == EstadoPeso::Abaixo    ? QColor(Qt::red)
                       : estado == EstadoPeso::Estavel ? QColor(Qt::green)
                                                       : QColor(Qt::yellow));
    if (m_c.lampada) {
        m_c.lampada->setProperty("aceso", lampada);
        pinta(m_c.lampada, lampada ? QColor(Qt::green) : QColor(Qt::darkGray));
    }
    repinta();
}

void PainelPeso::repinta()
{
    // The panel is brought up to date at once, without letting other events run: a line at 50
    // frames a second must still show each reading as it comes.
    for (QWidget* w : {static_cast<QWidget*>(m_c.bruto), static_cast<QWidget*>(m_c.tara),
                       static_cast<QWidget*>(m_c.liquido), m_c.lampada})
        if (w && w->isVisible())
            w->repaint();
}
