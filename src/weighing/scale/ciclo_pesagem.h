#pragma once

#include "devices/decimal.h"
#include "devices/device_link.h"
#include "devices/packet_splitter.h"
#include "devices/parametrizacao_periferico.h"
#include "devices/tbalanca.h"
#include "devices/trutest.h"
#include "weighing/core/linha_parametro_balanca.h"
#include "weighing/core/weighing_log.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QTimer;
class QTcpSocket;
class QWidget;


// What the weighing screen lends the cycle: its two weight edits, the mode and the record. The
// edits may be of any kind; only their identity, focus and enabled state are read. The cycle
// paints nothing and moves no focus: it reports the panel (painelAtualizado, estadoAtualizado),
// reports a weight taken in automatic mode (pesoTomado: the screen runs that half's step and moves
// the focus) and, in manual mode, asks for the focus (focoPedido).
struct TelaPesagem
{
    QWidget* DBEdit2 = nullptr;           // first weight, field Peso
    QWidget* DBEdit4 = nullptr;           // second weight, field Peso2
    QAbstractButton* CheckBox2 = nullptr; // "&Pesagem Automática"; without one the mode is automatic

    // Q_Principal is being edited or inserted.
    std::function<bool()> registroEmEdicao;
    // Writes a taken weight into the record: banda 1 → Peso (and PESAGEM_UNICA = pesagem),
    // banda 2 → Peso2.
    std::function<void(int banda, const station::Decimal& peso, const QString& pesagem)> gravaPeso;
    // The record's Peso (manual mode sends the operator back to it while it is 0).
    std::function<station::Decimal()> pesoPrimeiraBanda;
    // The screen's pausa_leitura and ativarBalanca (unset: not paused, active).
    std::function<bool()> pausaLeitura;
    std::function<bool()> ativarBalanca;
    // AtualizaParametrosPesagem without the tare, once the scale empties after a reading.
    std::function<void()> atualizaParametrosPesagem;
    // The screen's own focused control, whether or not its window is active (unset: the
    // application's focus widget). A weight is not taken while the operator works in a control other
    // than the weight edits.
    std::function<QWidget*()> controleComFoco;
    // A message or dialog waits for the operator over the screen (unset: never).
    std::function<bool()> mensagemAberta;
    // Why the station would refuse this net weight as the half it takes next (no weight class for
    // it); nothing when it would take it. Unset: every weight is taken.
    std::function<std::optional<QString>(const station::Decimal& liquido)> recusaPeso;
};

// The weight state shown by the net weight's colour.
enum class EstadoPeso
{
    Nenhum,   // nothing read yet
    Abaixo,   // red: below the species' minimum, the carcass has left
    Instavel, // yellow
    Estavel,  // green: a weight can be taken
};

// Panel texts: weights "0000.0", the tare "0.0", with "." (rounded half away from zero).
QString FormataPeso(const station::Decimal& peso);
QString FormataTara(const station::Decimal& tara);
// The tare as the weight panel shows it, taken off: "-" and the tare; a zero tare is "0.0", never a
// negative zero.
QString TaraDescontada(const station::Decimal& tara);
// The text round trip a weight makes on its way into the record: rounded to four decimals. A
// weight of 1000 kg or more does not survive it (nullopt).
std::optional<station::Decimal> NormalizaPeso(const station::Decimal& peso);

// The acquisition cycle of the weighing screen: the screen owns one, lends it its panel and edits
// (TelaPesagem), sets the species' minimum, the tare and the species' weighing mode, and reads
// back leu_peso1/2 and the log. Everything runs on the user-interface thread and never runs a
// nested event loop: a text that arrives while one is handled (a focus move can open a dialog)
// waits and is handled after it, in order, under the pause rules in force then.
class CicloPesagem : public QObject
{
    Q_OBJECT
public:
    explicit CicloPesagem(QObject* parent = nullptr);
    ~CicloPesagem() override;

    void setTela(const TelaPesagem& tela);
    const TelaPesagem& tela() const { return m_tela; }

    // Settings of the show step: the peripheral record, the scale parameter row and the screen's
    // AGUARDA_ESTABILIZACAO. With the generic routine the frame layout goes to objBalanca; the
    // packet start and stop strings are set in every case.
    void ConfiguraBalanca(const TParametrizacaoPeriferico& parametro, const LinhaParametroBalanca& linha,
                          int aguardaEstabilizacao = 0);
    const TParametrizacaoPeriferico& parametroPeriferico() const { return m_parametro; }

    // Connects the scale link (serial through the port resolver, otherwise TCP) unless it is open
    // or connecting with these settings already; a link that is lost reconnects by itself too.
    void ConectaDispositivos();
    // Screen close: the link closed, nothing more read.
    void FechaDispositivos();
    station::DeviceLink* link() const { return m_link; }
    // The serial line the scale is read on, and one the operator set up by hand for the rest of
    // the screen's life (the scale is connected again with it).
    station::SerialSettings portaSerial() const { return configuracaoLink().serial; }
    void usaPortaSerial(const station::SerialSettings& porta);

    // Bytes from the link (serial: cut into packets; TCP: assembled into frames), a serial packet
    // (start and stop strings included), TCP text, and the dispatcher. receivedAt is the link's
    // clock (DeviceLink::now()); unset: now.
    void recebe(const QByteArray& bytes, qint64 receivedAt);
    void ComDataPacketBalancaPacket(const QByteArray& str, qint64 receivedAt = 0);
    void ssClientBalancaRead(const QByteArray& recebido, qint64 receivedAt = 0);
    void ProcessaStringBalanca(const QByteArray& texto, qint64 receivedAt = 0);
    void RegistraStringBalanca(const QByteArray& texto, qint64 receivedAt = 0);

    // A reading is fresh while its last good frame is at most this old. A weight is never taken or
    // accepted from a reading older than that: the scale may have lost its line meanwhile.
    void setLimiteLeituraMs(int ms) { m_limiteLeituraMs = ms; }
    int limiteLeituraMs() const { return m_limiteLeituraMs; }
    bool leituraRecente() const;
    // Milliseconds since the last good frame; -1 before any.
    qint64 idadeLeituraMs() const;
    // The raw-text log keeps at most this many lines, none older than this.
    static constexpr qsizetype kLimiteLog = 3000;
    static constexpr qint64 kIdadeLogMs = 15 * 60 * 1000;

    void RotinaPesagemGenerica(const QByteArray& texto);
    void RotinaPesagemLider(const QByteArray& texto);
    void RotinaPesagemToledo(const QByteArray& texto);

    // Automatic mode switched (CheckBox2); connected to the check box by setTela.
    void CheckBox2Click();
    bool automatico() const;

    // Part of the registration step: clears both text buffers.
    void LimpaBuffers();

    EstadoPeso estado() const { return m_estado; }
    bool lampadaAcesa() const { return m_lampada; }

    // The cycle's state (the screen's fields of the same names).
    bool Nova_Pesagem = true;
    qint32 vIgnorarInteracoesBufferBalanca = 5;
    bool leu_peso1 = false;
    bool leu_peso2 = false;
    bool xleu_peso1 = false;
    bool xleu_peso2 = false;
    // No weighing discount is ever applied: the values recorded with each weight stay 0.
    double nSequencia1 = 0;
    double nSequencia2 = 0;
    station::Decimal PesoMinimo;
    station::Decimal valorTara;
    QString pesagem; // the species' weighing mode, "U" = weighed once
    qint32 atualizar_parametros_pesagem = 0;
    station::Decimal nPeso1, nPeso2, nPeso3;
    qint32 contador = 0;
    QByteArray linha;
    QList<QByteArray> stringbalanca;
    QList<QByteArray> stringbalancaLog;

    TBalanca objBalanca;
    QSerialPort* ComPort = nullptr;
    station::PacketSplitter ComDataPacketBalanca;
    QTcpSocket* ssClientBalanca = nullptr;
    // Serial settings last applied to the scale port.
    qint32 BaudRate = 0;
    QSerialPort::DataBits DataBits = QSerialPort::Data8;
    QSerialPort::StopBits StopBits = QSerialPort::OneStop;
    QSerialPort::Parity Parity = QSerialPort::NoParity;
    QSerialPort::FlowControl FlowControl = QSerialPort::NoFlowControl;

signals:
    // After each processed text, for the screen and the tests.
    void leituraProcessada();
    // The scale link was lost (once per loss, with the operator's message) and is back.
    void conexaoPerdida(const QString& mensagem);
    void conexaoRestabelecida();
    // The panel's texts: gross and net as "0000.0", the tare as "-" and "0.0" (or "0.0" alone).
    void painelAtualizado(const QString& bruto, const QString& tara, const QString& liquido);
    // The weight state the net weight's colour shows, and whether a weight can be taken (the lamp).
    void estadoAtualizado(EstadoPeso estado, bool lampada);
    // A stable weight the station would refuse: why (the lamp stays off); empty once a reading is
    // not refused any more.
    void pesoRecusado(const QString& motivo);
    // Automatic mode took a stable weight for this half (1 or 2) and wrote it into the record: the
    // screen runs the half's step now. peso is the net weight written (0 for the second half of a
    // species weighed whole); lidoEm the frame's receipt time on the link's clock.
    void pesoTomado(int banda, const station::Decimal& peso, qint64 lidoEm);
    // A stable weight that was not taken, and what the operator does about it; said on the panel
    // until the scale empties.
    void pesoNaoTomado(const QString& motivo);
    // Manual mode: the focus goes to this edit.
    void focoPedido(QWidget* edit);

private:
    enum class Modelo
    {
        Lider,
        Toledo,
    };

    void processaUm(const QByteArray& texto);
    void rotinaModelo(const QByteArray& texto, Modelo modelo);
    // The panel, the weight state, the candidate and the take, shared by the routines.
    void mostraPainel(const station::Decimal& bruto, const station::Decimal& liquido);
    void mostraPainel(const station::Decimal& bruto, const QString& tara, const station::Decimal& liquido);
    void defineEstado(EstadoPeso estado);
    // A stable weight the station would refuse keeps the lamp off and says why.
    void confereRecusa(const station::Decimal& liquido);
    void abaixoDoMinimo(bool recarregaParametros);
    void tomaAutomatico(bool podeTomar, const station::Decimal& r);
    void acompanhaManual(const station::Decimal& r);
    void gravaPrimeira(const station::Decimal& w, const station::Decimal& c);
    void gravaSegunda(const station::Decimal& w, const station::Decimal& c, bool manual);
    std::optional<QString> impedimentoTomada() const;
    station::Decimal arredonda(const station::Decimal& peso) const;
    station::Decimal normaliza(const station::Decimal& liquido);
    void mostraErro(const QString& mensagem, bool rotinaGenerica);
    void limpaPortaSerial();

    QWidget* controleComFoco() const;
    void focaliza(QWidget* w);
    static bool podeFocar(const QWidget* w);
    bool pausado() const;
    bool ativo() const;
    bool emEdicao() const;

    station::LinkConfig configuracaoLink() const;
    void limpaMontagem();
    bool leituraValida(qint64 em) const;
    int esperaMs() const;
    // Handles the texts waiting, in order; with a wait in the settings, the newest once it is over.
    void processaPendentes(bool fimDaEspera);

    TelaPesagem m_tela;
    TParametrizacaoPeriferico m_parametro;
    LinhaParametroBalanca m_linha;
    int m_aguardaEstabilizacao = 0;
    std::optional<station::SerialSettings> m_portaEscolhida;
    EstadoPeso m_estado = EstadoPeso::Nenhum;
    bool m_lampada = false;
    QString m_recusa; // the refusal the panel shows, empty without one
    bool m_processando = false;
    struct Texto
    {
        QByteArray bytes;
        qint64 em = 0;
    };
    std::deque<Texto> m_pendentes;
    qint64 m_textoEm = 0;          // receipt time of the text being processed
    qint64 m_ultimaLeituraBoa = 0; // receipt time of the last frame that gave a reading
    int m_limiteLeituraMs = 2000;
    bool m_estavaPausado = true;
    int m_abaixoSeguidos = 0;       // consecutive readings below the minimum
    std::deque<qint64> m_logTempos; // receipt time of each stringbalancaLog line
    QTimer* m_espera = nullptr;     // the settings' wait before a text is handled
    station::DeviceLink* m_link = nullptr;
    // The poller of an indicator that answers only when asked (capture protocol 2).
    std::unique_ptr<station::TTruTest> m_truTest;

public:
    const station::TTruTest* oTruTest() const { return m_truTest.get(); }

private:
    QString m_ultimoErro; // the error last shown, not shown again while it repeats
    QMetaObject::Connection m_checkBoxConnection;
};
