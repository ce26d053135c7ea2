#include "weighing/scale/ciclo_pesagem.h"

#include "data/errors.h"
#include "data/guard.h"
#include "data/query.h"
#include "devices/arredonda_peso.h"
#include "devices/portas.h"
#include "devices/scale_models.h"
#include "screens/base/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>
#include <algorithm>


using station::Decimal;

namespace {

// Only the last text is ever compared; older ones are kept up to this many.
constexpr qsizetype kLimiteStringBalanca = 10000;
// Texts that may wait while one is handled.
constexpr std::size_t kLimitePendentes = 100;

const Decimal kZero;

Decimal subtrai(const Decimal& a, const Decimal& b)
{
    if (const auto r = station::subtract(a, b))
        return *r;
    throw db::Error(QCoreApplication::translate("CicloPesagem", "Peso fora da faixa: %1 - %2")
                        .arg(QString::fromLatin1(a.toText()), QString::fromLatin1(b.toText())));
}

// Whole tenths, rounded half away from zero.
qint64 decimos(const Decimal& d)
{
    const auto r = station::round(d, 1);
    const auto t = r ? r->shifted(-1) : std::nullopt;
    if (!t)
        return 0;
    qint64 m = t->mantissa();
    for (int s = t->scale(); s < 0; ++s)
        m *= 10;
    return m;
}

QString formata(const Decimal& d, int digitosInteiros)
{
    const qint64 t = decimos(d);
    const qint64 a = t < 0 ? -t : t;
    QString s = QString::number(a / 10).rightJustified(digitosInteiros, QLatin1Char('0'));
    s += QLatin1Char('.') + QString::number(a % 10);
    return t < 0 ? QLatin1Char('-') + s : s;
}

// The whole-kilogram part, towards zero.
qint64 parteInteira(const Decimal& d)
{
    qint64 m = d.mantissa();
    for (int s = 0; s < d.scale(); ++s)
        m /= 10;
    return m;
}

} // namespace

QString FormataPeso(const Decimal& peso)
{
    return formata(peso, 4);
}

QString FormataTara(const Decimal& tara)
{
    return formata(tara, 1);
}

QString TaraDescontada(const Decimal& tara)
{
    const QString t = FormataTara(tara);
    return decimos(tara) == 0 ? t : QLatin1Char('-') + t;
}

std::optional<Decimal> NormalizaPeso(const Decimal& peso)
{
    // Exact, at four decimals: never through a formatted text, whose thousands separator would not
    // read back (a net weight of 1000 kg or more is as good as any other).
    return station::round(peso, 4);
}

CicloPesagem::CicloPesagem(QObject* parent)
    : QObject(parent), m_espera(new QTimer(this)), m_link(new station::DeviceLink(this))
{
    m_link->setObjectName(QStringLiteral("linkBalanca"));
    ComPort = m_link->serialPort();
    ssClientBalanca = m_link->socket();
    ComPort->setObjectName(QStringLiteral("ComPort"));
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    objBalanca.setSeparators({'.', ','});
    // The link hands bytes on from the event loop, never from inside the port's read handler.
    connect(m_link, &station::DeviceLink::received, this,
            [this](const QByteArray& bytes, qint64 em) { station::guard([&] { recebe(bytes, em); }); });
    connect(m_link, &station::DeviceLink::lost, this, [this](const QString& mensagem) {
        // Nothing read now can be taken: the lamp goes off with the link.
        m_lampada = false;
        emit estadoAtualizado(m_estado, m_lampada);
        emit conexaoPerdida(mensagem);
    });
    connect(m_link, &station::DeviceLink::restored, this, &CicloPesagem::conexaoRestabelecida);
    connect(m_link, &station::DeviceLink::stateChanged, this, [this](station::LinkState estado) {
        // A frame never joins bytes of two connections.
        if (estado != station::LinkState::Open)
            limpaMontagem();
    });
    m_espera->setSingleShot(true);
    connect(m_espera, &QTimer::timeout, this, [this] { station::guard([this] { processaPendentes(true); }); });
}

CicloPesagem::~CicloPesagem() = default;

void CicloPesagem::setTela(const TelaPesagem& tela)
{
    disconnect(m_checkBoxConnection);
    m_tela = tela;
    if (m_tela.CheckBox2)
        m_checkBoxConnection = connect(m_tela.CheckBox2, &QAbstractButton::toggled, this,
                                       [this] { station::guard([this] { CheckBox2Click(); }); });
}

void CicloPesagem::ConfiguraBalanca(const TParametrizacaoPeriferico& p, const LinhaParametroBalanca& linha,
                                    int aguardaEstabilizacao)
{
    m_parametro = p;
    m_linha = linha;
    m_aguardaEstabilizacao = aguardaEstabilizacao;
    if (p.TipoRotinaBalanca.isEmpty() || p.TipoRotinaBalanca == QLatin1String("G")) {
        objBalanca.setPosicaoCaracterEstabilizacao(qint16(p.PosicoesInicioEstab));
        objBalanca.setCaracterPesoEstavel(p.CaracterEstab.left(1).toLatin1());
        objBalanca.setPosicaoInicioPeso(qint16(p.PosicoesInicioPeso));
        objBalanca.setTamanhoPeso(qint16(p.TamanhoString));
        objBalanca.setCasasDecimaisPeso(qint16(p.NumeroDecimais));
        objBalanca.setUtilizaEstabilizacaoBalanca(qint16(p.UtilizaEstabilizacaoBalanca));
        objBalanca.setQuantidadeVerificacoesPeso(qint16(p.QuantidadeVerificacaoPeso));
        objBalanca.setProtocoloCapturaPeso(p.protocoloCapturaPeso);
        objBalanca.setCaracterInicioString(p.CaracterInicio);
        objBalanca.setFormaEnvioPeso(qint16(p.FormaEnvioPeso));
        objBalanca.setPosicaoInicioIndicadorPesagem(qint16(p.PosicaoInicioIndicadorPesagem));
        objBalanca.setTamanhoIndicadorPesagem(qint16(p.TamanhoIndicadorPesagem));
    }
    // An indicator that answers only when asked is asked at the station's wait interval.
    if (m_truTest)
        m_truTest->termina();
    m_truTest.reset();
    if ((p.TipoRotinaBalanca.isEmpty() || p.TipoRotinaBalanca == QLatin1String("G")) && p.protocoloCapturaPeso == 2)
        m_truTest = std::make_unique<station::TTruTest>(*m_link, p.TempoEspera);
    // ComPortBeforeOpen: a code of 0 means no string.
    auto caracter = [](qint32 code) {
        return code <= 0 || code > 255 ? QByteArray() : QByteArray(1, char(quint8(code)));
    };
    ComDataPacketBalanca.setStartString(caracter(p.CaracterInicio));
    ComDataPacketBalanca.setStopString(caracter(p.CaracterFim));
}

// ---- connections ----

station::LinkConfig CicloPesagem::configuracaoLink() const
{
    station::LinkConfig c;
    if (m_parametro.balancaComunicacao != QLatin1String("S")) {
        c.kind = station::LinkConfig::Kind::Tcp;
        c.host = m_parametro.balancaIP.trimmed();
        c.tcpPort = m_parametro.balancaIpPorta;
        return c;
    }
    // A serial scale is set up from its scale parameter row, unless the operator set it up by hand.
    c.kind = station::LinkConfig::Kind::Serial;
    if (m_portaEscolhida) {
        c.serial = *m_portaEscolhida;
        return c;
    }
    c.serial.port = m_linha.Porta;
    if (std::find(station::kScaleSpeeds.begin(), station::kScaleSpeeds.end(), m_linha.BitsSegundos) !=
        station::kScaleSpeeds.end())
        c.serial.baudRate = m_linha.BitsSegundos;
    c.serial.dataBits = station::dataBitsFor(m_linha.BitsDados);
    c.serial.stopBits = station::stopBitsFor(m_linha.BitsParada);
    c.serial.parity = station::parityFromName(m_linha.Paridade);
    c.serial.flowControl = station::flowControlFromName(m_linha.ControleFluxo);
    return c;
}

void CicloPesagem::ConectaDispositivos()
{
    const station::LinkConfig c = configuracaoLink();
    m_link->configure(c);
    if (c.kind == station::LinkConfig::Kind::Serial) {
        BaudRate = ComPort->baudRate();
        DataBits = ComPort->dataBits();
        StopBits = ComPort->stopBits();
        Parity = ComPort->parity();
        FlowControl = ComPort->flowControl();
    }
    m_link->open();
}

void CicloPesagem::usaPortaSerial(const station::SerialSettings& porta)
{
    m_portaEscolhida = porta;
    ConectaDispositivos();
}

void CicloPesagem::FechaDispositivos()
{
    // The poller stays: it asks nothing while the link is closed, and again once it reopens.
    m_link->close();
    m_pendentes.clear();
    m_espera->stop();
    limpaMontagem();
}

void CicloPesagem::limpaMontagem()
{
    ComDataPacketBalanca.clear();
    objBalanca.LimpaStringSerial();
}

void CicloPesagem::limpaPortaSerial()
{
    if (!ComPort->isOpen())
        return;
    m_link->clearInput();
    limpaMontagem();
}

void CicloPesagem::recebe(const QByteArray& bytes, qint64 receivedAt)
{
    // Bytes that arrive while reading is paused are dropped; so is any frame they may have begun
    // or ended: after the pause the stream starts afresh.
    if (!ativo() || pausado()) {
        m_estavaPausado = true;
        limpaMontagem();
        return;
    }
    if (m_estavaPausado) {
        m_estavaPausado = false;
        limpaMontagem();
    }
    if (m_link->config().kind == station::LinkConfig::Kind::Serial) {
        for (const QByteArray& packet : ComDataPacketBalanca.add(bytes))
            ComDataPacketBalancaPacket(packet, receivedAt);
    } else {
        ssClientBalancaRead(bytes, receivedAt);
    }
}

void CicloPesagem::ComDataPacketBalancaPacket(const QByteArray& str, qint64 receivedAt)
{
    if (pausado())
        return;
    if (vIgnorarInteracoesBufferBalanca >= 5) {
        ProcessaStringBalanca(str, receivedAt);
        return;
    }
    ++vIgnorarInteracoesBufferBalanca;
    qCDebug(lcPesagem) << "packet skipped after a registration:" << vIgnorarInteracoesBufferBalanca;
}

void CicloPesagem::ssClientBalancaRead(const QByteArray& recebido, qint64 receivedAt)
{
    // Dropped while paused: what the scale said during a registration is stale after it.
    if (pausado()) {
        objBalanca.LimpaStringSerial();
        return;
    }
    // Every complete frame, so that the panel never lags behind a fast line.
    for (QByteArray frame = objBalanca.geraStringLeitura(recebido); !frame.isEmpty();
         frame = objBalanca.geraStringLeitura({}))
        ProcessaStringBalanca(frame, receivedAt);
}

// ---- dispatcher ----

void CicloPesagem::ProcessaStringBalanca(const QByteArray& texto, qint64 receivedAt)
{
    if (m_pendentes.size() >= kLimitePendentes) {
        // Only a dialog left open inside a take lets texts pile up; the oldest are stale by then.
        m_pendentes.pop_front();
        qCDebug(lcPesagem) << "waiting scale text dropped: too many behind";
    }
    m_pendentes.push_back({texto, receivedAt > 0 ? receivedAt : station::DeviceLink::now()});
    processaPendentes(false);
}

void CicloPesagem::processaPendentes(bool fimDaEspera)
{
    if (m_processando)
        return;
    const int espera = esperaMs();
    if (espera > 0) {
        // The settings ask for a wait before a text is handled: a timer, never a sleep. One text
        // per wait, the newest; the ones it replaces would only be older readings.
        if (!fimDaEspera) {
            if (!m_espera->isActive())
                m_espera->start(espera);
            return;
        }
        if (m_pendentes.empty())
            return;
        Texto ultimo = std::move(m_pendentes.back());
        m_pendentes.clear();
        m_pendentes.push_back(std::move(ultimo));
    }
    m_processando = true;
    try {
        while (!m_pendentes.empty()) {
            const Texto proximo = std::move(m_pendentes.front());
            m_pendentes.pop_front();
            m_textoEm = proximo.em;
            processaUm(proximo.bytes);
            if (espera > 0)
                break;
        }
    } catch (...) {
        m_pendentes.clear();
        m_processando = false;
        throw;
    }
    m_processando = false;
    if (espera > 0 && !m_pendentes.empty() && !m_espera->isActive())
        m_espera->start(espera);
}

void CicloPesagem::processaUm(const QByteArray& texto)
{
    if (!ativo() || pausado())
        return;
    RegistraStringBalanca(texto, m_textoEm);
    objBalanca.setSeparators({'.', ','});
    const QString& rotina = m_parametro.TipoRotinaBalanca;
    if (rotina.isEmpty() || rotina == QLatin1String("G"))
        RotinaPesagemGenerica(texto);
    else if (m_linha.Balanca == QLatin1String("LIDER"))
        RotinaPesagemLider(texto);
    else if (m_linha.Balanca == QLatin1String("TOLEDO"))
        RotinaPesagemToledo(texto);
    emit leituraProcessada();
}

void CicloPesagem::RegistraStringBalanca(const QByteArray& texto, qint64 receivedAt)
{
    const qint64 em = receivedAt > 0 ? receivedAt : station::DeviceLink::now();
    const QByteArray ultima = stringbalanca.isEmpty() ? QByteArray("X") : stringbalanca.constLast();
    stringbalanca.append(texto);
    if (stringbalanca.size() > kLimiteStringBalanca)
        stringbalanca.remove(0, stringbalanca.size() - kLimiteStringBalanca);
    if (texto == ultima)
        return;
    // The wall-clock time of receipt, from the link's monotonic one.
    const QDateTime quando = QDateTime::currentDateTime().addMSecs(em - station::DeviceLink::now());
    stringbalancaLog.append(quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")).toLatin1() + ' ' + texto);
    m_logTempos.push_back(em);
    // Bounded by count and age: a scale left talking all day must not fill the memory, nor the
    // next carcass's log with what was said hours before it.
    qsizetype excesso = stringbalancaLog.size() - kLimiteLog;
    while (!m_logTempos.empty() && (excesso > 0 || em - m_logTempos.front() > kIdadeLogMs)) {
        m_logTempos.pop_front();
        --excesso;
        if (!stringbalancaLog.isEmpty())
            stringbalancaLog.removeFirst();
    }
}

int CicloPesagem::esperaMs() const
{
    const bool generica =
        m_parametro.TipoRotinaBalanca.isEmpty() || m_parametro.TipoRotinaBalanca == QLatin1String("G");
    return generica ? m_parametro.TempoEspera : m_linha.Sleep;
}

bool CicloPesagem::leituraValida(qint64 em) const
{
    return em > 0 && station::DeviceLink::now() - em <= m_limiteLeituraMs;
}

bool CicloPesagem::leituraRecente() const
{
    return leituraValida(m_ultimaLeituraBoa);
}

qint64 CicloPesagem::idadeLeituraMs() const
{
    return m_ultimaLeituraBoa > 0 ? station::DeviceLink::now() - m_ultimaLeituraBoa : -1;
}

void CicloPesagem::LimpaBuffers()
{
    stringbalanca.clear();
    stringbalancaLog.clear();
    m_logTempos.clear();
}

// ---- routines ----

void CicloPesagem::RotinaPesagemGenerica(const QByteArray& texto)
{
    try {
        objBalanca.processarString(texto);
        // A frame the parser rejects changes nothing and counts for nothing.
        if (!objBalanca.StringProcessada())
            return;
        m_ultimaLeituraBoa = m_textoEm;
        const Decimal r = objBalanca.Peso();
        const Decimal g = r > kZero ? arredonda(r) : r;
        const Decimal liquido = subtrai(g, valorTara);
        if (automatico()) {
            mostraPainel(g, subtrai(r, valorTara) >= kZero ? liquido : g);
            if (g < PesoMinimo)
                abaixoDoMinimo(true);
            else {
                defineEstado(objBalanca.PesoEstavel() ? EstadoPeso::Estavel : EstadoPeso::Instavel);
                if (m_estado == EstadoPeso::Estavel)
                    confereRecusa(liquido);
                atualizar_parametros_pesagem = 1;
            }
            tomaAutomatico(objBalanca.PesoEstavel(), r);
        } else {
            mostraPainel(g, liquido >= kZero ? liquido : kZero);
            if (g < PesoMinimo)
                abaixoDoMinimo(true);
            else {
                defineEstado(EstadoPeso::Instavel);
                atualizar_parametros_pesagem = 1;
            }
            acompanhaManual(r);
        }
        m_ultimoErro.clear();
    } catch (const db::SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(QString::fromUtf8(e.what()), true);
    }
}

void CicloPesagem::RotinaPesagemLider(const QByteArray& texto)
{
    rotinaModelo(texto, Modelo::Lider);
}

void CicloPesagem::RotinaPesagemToledo(const QByteArray& texto)
{
    rotinaModelo(texto, Modelo::Toledo);
}

void CicloPesagem::rotinaModelo(const QByteArray& texto, Modelo modelo)
{
    try {
        linha = texto;
        const auto quadro =
            modelo == Modelo::Lider
                ? station::extraiQuadroLider(linha, m_linha.InicioString, m_linha.FimString, m_linha.NumeroDecimais)
                : station::extraiQuadroToledo(linha, m_linha.InicioString, m_linha.FimString, m_linha.NumeroDecimais);
        // No frame, or a weight that is not a number: the panel stays as it was.
        if (!quadro || !quadro->weight)
            return;
        m_ultimaLeituraBoa = m_textoEm;
        const Decimal r = *quadro->weight;
        const int ciclo = modelo == Modelo::Lider ? 2 : 3;
        contador = contador % ciclo + 1;
        (contador == 1 ? nPeso1 : contador == 2 ? nPeso2 : nPeso3) = r;

        const Decimal g = r > kZero ? arredonda(r) : r;
        const Decimal liquido = subtrai(g, valorTara);
        mostraPainel(g, liquido);
        const bool statusEstavel =
            !quadro->status.isEmpty() && quadro->status == m_linha.CaracterEstab.left(1).toLatin1();
        if (r < PesoMinimo) {
            abaixoDoMinimo(false);
            contador = 0;
            nPeso1 = Decimal::fromInt(1);
            nPeso2 = Decimal::fromInt(2);
            if (modelo == Modelo::Toledo)
                nPeso3 = Decimal::fromInt(3);
        } else if (automatico() && statusEstavel) {
            defineEstado(EstadoPeso::Estavel);
            confereRecusa(liquido);
        } else {
            defineEstado(EstadoPeso::Instavel);
        }

        if (automatico()) {
            bool podeTomar = statusEstavel;
            if (m_aguardaEstabilizacao == 0) {
                bool iguais = parteInteira(nPeso1) == parteInteira(nPeso2);
                if (modelo == Modelo::Toledo)
                    iguais = iguais && parteInteira(nPeso2) == parteInteira(nPeso3);
                podeTomar = podeTomar || iguais || m_estado == EstadoPeso::Estavel;
            }
            tomaAutomatico(podeTomar, r);
        } else {
            acompanhaManual(r);
        }
        m_ultimoErro.clear();
    } catch (const db::SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(QString::fromUtf8(e.what()), false);
    }
}

// ---- panel and take ----

Decimal CicloPesagem::arredonda(const Decimal& peso) const
{
    const bool generica =
        m_parametro.TipoRotinaBalanca.isEmpty() || m_parametro.TipoRotinaBalanca == QLatin1String("G");
    return generica ? ArredondaPeso(m_parametro.NumeroDecimais, m_parametro.IntervaloPeso, peso)
                    : ArredondaPeso(m_linha.NumeroDecimais, m_linha.IntervaloPeso, peso);
}

Decimal CicloPesagem::normaliza(const Decimal& liquido)
{
    if (const auto n = NormalizaPeso(liquido))
        return *n;
    throw db::Error(tr("'%1' não é um valor de ponto flutuante válido").arg(QString::fromLatin1(liquido.toText())));
}

void CicloPesagem::mostraPainel(const Decimal& bruto, const Decimal& liquido)
{
    mostraPainel(bruto, TaraDescontada(valorTara), liquido);
}

void CicloPesagem::mostraPainel(const Decimal& bruto, const QString& tara, const Decimal& liquido)
{
    emit painelAtualizado(FormataPeso(bruto), tara, FormataPeso(liquido));
}

void CicloPesagem::defineEstado(EstadoPeso estado)
{
    m_estado = estado;
    if (estado != EstadoPeso::Abaixo)
        m_abaixoSeguidos = 0;
    m_lampada = estado == EstadoPeso::Estavel;
    emit estadoAtualizado(estado, m_lampada);
    if (estado != EstadoPeso::Estavel && !m_recusa.isEmpty()) {
        m_recusa.clear();
        emit pesoRecusado(QString());
    }
}

void CicloPesagem::confereRecusa(const Decimal& liquido)
{
    std::optional<QString> recusa;
    if (m_tela.recusaPeso && liquido > kZero)
        recusa = m_tela.recusaPeso(liquido);
    if (recusa) {
        m_lampada = false;
        emit estadoAtualizado(m_estado, m_lampada);
    }
    const QString motivo = recusa.value_or(QString());
    if (motivo != m_recusa) {
        m_recusa = motivo;
        emit pesoRecusado(motivo);
    }
}

void CicloPesagem::abaixoDoMinimo(bool recarregaParametros)
{
    defineEstado(EstadoPeso::Abaixo);
    // The carcass has left the scale: the next one may be taken. Two readings in a row say so, so
    // that one corrupted frame between two stable ones cannot weigh the same half twice; an
    // indicator that numbers its weighings says so itself.
    if (++m_abaixoSeguidos >= 2 || objBalanca.SinalNovaPesagem())
        Nova_Pesagem = true;
    if (recarregaParametros && atualizar_parametros_pesagem == 1) {
        if (m_tela.atualizaParametrosPesagem)
            m_tela.atualizaParametrosPesagem();
        atualizar_parametros_pesagem = 0;
        limpaPortaSerial();
    } else if (!recarregaParametros) {
        limpaPortaSerial();
    }
}

void CicloPesagem::tomaAutomatico(bool podeTomar, const Decimal& r)
{
    Decimal w;
    Decimal c;
    if (podeTomar && r > kZero) {
        w = arredonda(r);
        const Decimal n = subtrai(w, valorTara);
        if (Nova_Pesagem && n > kZero)
            c = normaliza(n);
    }
    if (!(c > PesoMinimo && Nova_Pesagem))
        return;
    // A reading that waited too long behind others is not the scale's weight now.
    if (!leituraValida(m_textoEm)) {
        qCInfo(lcPesagem) << "stable weight" << c.toText() << "not taken: the reading is"
                          << station::DeviceLink::now() - m_textoEm << "ms old";
        return;
    }
    // Used up whether or not the weight can be written: one carcass is never weighed twice.
    Nova_Pesagem = false;
    if (const std::optional<QString> motivo = impedimentoTomada()) {
        qCInfo(lcPesagem).noquote() << "stable weight" << c.toText() << "not taken:" << *motivo;
        emit pesoNaoTomado(*motivo);
        return;
    }
    // The half is the one the carcass expects, whichever weight edit the operator is in.
    const int banda = leu_peso1 ? 2 : 1;
    if (banda == 1)
        gravaPrimeira(w, c);
    else
        gravaSegunda(w, c, false);
    emit pesoTomado(banda, banda == 2 && pesagem == QLatin1String("U") ? kZero : c, m_textoEm);
}

// Why a stable weight cannot be taken now: the weighing is not open, a message waits for the
// operator, or the operator works in another control. The take is used up all the same, so the
// panel says what to do for this carcass.
std::optional<QString> CicloPesagem::impedimentoTomada() const
{
    const QString deNovo = tr("Tire a carcaça da balança e pendure-a de novo para pesá-la.");
    if (!emEdicao())
        return tr("Peso não tomado: a pesagem não está aberta (Abrir Pesagem).");
    if (m_tela.mensagemAberta && m_tela.mensagemAberta())
        return tr("Peso não tomado: há uma mensagem aberta. Feche-a.") + QLatin1Char(' ') + deNovo;
    QWidget* foco = controleComFoco();
    if (foco && foco != m_tela.DBEdit2 && foco != m_tela.DBEdit4)
        return tr("Peso não tomado: o cursor não está no peso. Volte ao peso (F6 ou F7).") + QLatin1Char(' ') + deNovo;
    return std::nullopt;
}

void CicloPesagem::acompanhaManual(const Decimal& r)
{
    Decimal w;
    Decimal c;
    if (r > kZero) {
        w = arredonda(r);
        const Decimal n = subtrai(w, valorTara);
        if (n > kZero)
            c = normaliza(n);
    }
    if (!emEdicao())
        return;
    QWidget* foco = controleComFoco();
    if (foco && foco == m_tela.DBEdit2) {
        gravaPrimeira(w, c);
    } else if (leu_peso1 && foco && foco == m_tela.DBEdit4) {
        const Decimal peso1 = m_tela.pesoPrimeiraBanda ? m_tela.pesoPrimeiraBanda() : Decimal();
        if (peso1.isZero() && podeFocar(m_tela.DBEdit2))
            focaliza(m_tela.DBEdit2);
        gravaSegunda(w, c, true);
    }
}

void CicloPesagem::gravaPrimeira(const Decimal& w, const Decimal& c)
{
    if (m_tela.gravaPeso)
        m_tela.gravaPeso(1, normaliza(c), pesagem);
    mostraPainel(w, c);
    nSequencia1 = 0;
    leu_peso1 = true;
}

// The second half's writes. A species weighed whole writes 0; in manual mode the operator is then
// sent back to the first-weight edit. In automatic mode the screen moves the focus after the take.
void CicloPesagem::gravaSegunda(const Decimal& w, const Decimal& c, bool manual)
{
    if (pesagem == QLatin1String("U")) {
        if (m_tela.gravaPeso)
            m_tela.gravaPeso(2, kZero, pesagem);
        mostraPainel(kZero, FormataTara(kZero), kZero);
        leu_peso2 = true;
        if (manual && podeFocar(m_tela.DBEdit2))
            focaliza(m_tela.DBEdit2);
        return;
    }
    if (m_tela.gravaPeso)
        m_tela.gravaPeso(2, normaliza(c), pesagem);
    mostraPainel(w, c);
    nSequencia2 = 0;
    leu_peso2 = true;
}

void CicloPesagem::mostraErro(const QString& mensagem, bool rotinaGenerica)
{
    // A condition that lasts (a net weight of 1000 kg or more, a record that refuses the weight)
    // fails on every frame: it is shown once, until a text goes through.
    if (mensagem == m_ultimoErro) {
        qCDebug(lcPesagem) << "repeated:" << mensagem;
        return;
    }
    m_ultimoErro = mensagem;
    qCWarning(lcPesagem) << "weighing routine:" << mensagem;
    if (rotinaGenerica)
        dialogs::message(tr("Erro na Rotina de Pesagem Genérica. Erro:") + mensagem, dialogs::Icon::Error,
                         dialogs::Button::Ok);
    else
        station::reportError(db::Error(mensagem));
}

// ---- mode, focus, owner's state ----

void CicloPesagem::CheckBox2Click()
{
    if (automatico()) {
        Nova_Pesagem = true;
        leu_peso1 = false;
    }
}

bool CicloPesagem::automatico() const
{
    return !m_tela.CheckBox2 || m_tela.CheckBox2->isChecked();
}

QWidget* CicloPesagem::controleComFoco() const
{
    return m_tela.controleComFoco ? m_tela.controleComFoco() : QApplication::focusWidget();
}

void CicloPesagem::focaliza(QWidget* w)
{
    emit focoPedido(w);
}

bool CicloPesagem::podeFocar(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

bool CicloPesagem::pausado() const
{
    return m_tela.pausaLeitura && m_tela.pausaLeitura();
}

bool CicloPesagem::ativo() const
{
    return !m_tela.ativarBalanca || m_tela.ativarBalanca();
}

bool CicloPesagem::emEdicao() const
{
    return m_tela.registroEmEdicao && m_tela.registroEmEdicao();
}
