// The serial barcode reader over a pseudo-terminal.
#include "devices/leitor_codigo_barras.h"
#include "devices/portas.h"
#include "port_fixture.h"
#include "support/run_until.h"

#include <QSerialPort>
#include <QSettings>
#include <sys/ioctl.h>
#include <termios.h>

using station::LeitorCodigoBarras;
using station::LinkState;

namespace {

// Only port and speed are set; the other settings keep the defaults of SerialSettings.
station::SerialSettings serial(const QString& porta)
{
    station::SerialSettings s;
    s.port = porta;
    s.baudRate = 9600;
    return s;
}

// What the reader handed on.
struct Codigos
{
    explicit Codigos(LeitorCodigoBarras& leitor)
    {
        QObject::connect(&leitor, &LeitorCodigoBarras::codigoLido, &leitor,
                         [this](const QString& codigo) { lidos << codigo; });
    }
    bool espera(qsizetype n)
    {
        // At least n, because one read may yield several codes. The tests compare the whole list
        // afterwards, which catches a surplus one.
        return runUntil([&] { return lidos.size() >= n; }, 5000);
    }
    QStringList lidos;
};

class LeitorCodigoBarrasTest : public PortsTest
{
protected:
    void SetUp() override
    {
        PortsTest::SetUp();
        pty = std::make_unique<Pty>(path(QStringLiteral("leitor")));
        // Maps COM4 to the pseudo-terminal for the tests. COM9 is left unmapped and serves as the
        // port that does not exist.
        ASSERT_NO_FATAL_FAILURE(writeMap({QStringLiteral("COM4=") + path(QStringLiteral("leitor"))}));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the line goes before the base fixture it was
        // built on.
        pty.reset();
        PortsTest::TearDown();
    }

    // The reader on COM4, codes ending in CR LF, open.
    void abre(LeitorCodigoBarras& leitor)
    {
        leitor.configura(station::configuracaoLeitorSerial(serial(QStringLiteral("COM4"))));
        // A failed ASSERT leaves only this helper, so the tests call it inside
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a closed reader.
        ASSERT_TRUE(leitor.abre()) << leitor.link()->lastError().toStdString();
    }

    // Bytes the line delivered so far: they have been cut into codes by the time this holds.
    static bool entregue(const LeitorCodigoBarras& leitor, qint64 depois)
    {
        // Pass the lastReceivedAt() taken before sending, or 0 when nothing has arrived yet. Any
        // time later than that means new bytes came in.
        return runUntil([&] { return leitor.link()->lastReceivedAt() > depois; }, 5000);
    }

    std::unique_ptr<Pty> pty;
};

TEST_F(LeitorCodigoBarrasTest, ACodeSplitOverTwoWritesComesOutWholeAndTrimmed)
{
    LeitorCodigoBarras leitor;
    ASSERT_NO_FATAL_FAILURE(abre(leitor));
    Codigos c(leitor);
    pty->send(" 1X00");
    // Without this wait the empty list would prove nothing, as the bytes might still be on their
    // way. Half a code must be held: " 1X00" and then "12" make " 1X0012", which is handed on
    // without its blank.
    ASSERT_TRUE(entregue(leitor, 0));
    EXPECT_TRUE(c.lidos.isEmpty());
    pty->send("12\r\n");
    ASSERT_TRUE(c.espera(1));
    EXPECT_EQ(c.lidos, QStringList{QStringLiteral("1X0012")});
}

TEST_F(LeitorCodigoBarrasTest, TwoCodesInOneWriteAreTwoCodes)
{
    LeitorCodigoBarras leitor;
    ASSERT_NO_FATAL_FAILURE(abre(leitor));
    Codigos c(leitor);
    pty->send("1X0012\r\n2X0003\r\n");
    ASSERT_TRUE(c.espera(2));
    // One read may hold both codes, so the buffer must be cut at each CR LF and the order kept.
    EXPECT_EQ(c.lidos, (QStringList{QStringLiteral("1X0012"), QStringLiteral("2X0003")}));
}

TEST_F(LeitorCodigoBarrasTest, NullBytesAreDroppedAndBlankCodesNotHandedOn)
{
    LeitorCodigoBarras leitor;
    ASSERT_NO_FATAL_FAILURE(abre(leitor));
    Codigos c(leitor);
    // The literal is split because an octal escape takes up to three digits: joined, \0 and 00
    // would be one null byte, and \0 and 12 a line feed. The first three lines are empty or blank
    // once their nulls are gone, and the last becomes 1X0012.
    const char ruido[] = "\0\0\r\n \t\r\n\0\r\n1X\0"
                         "00\0"
                         "12\r\n";
    // The length is given because the text holds null bytes, at which a plain C string would end.
    // The minus one leaves out the terminator.
    pty->send(QByteArray(ruido, sizeof ruido - 1));
    // The code last sent comes last: nothing before it was handed on.
    ASSERT_TRUE(c.espera(1));
    EXPECT_EQ(c.lidos, QStringList{QStringLiteral("1X0012")});
    // A line of noise that never ends is held up to the buffer's limit only, then a code reads again.
    pty->send(QByteArray(2000, 'x'));
    pty->send("\r\n2X0003\r\n");
    ASSERT_TRUE(c.espera(2));
    EXPECT_EQ(c.lidos.last(), QStringLiteral("2X0003"));
}

TEST_F(LeitorCodigoBarrasTest, OpeningDiscardsWhatTheLineHeldBefore)
{
    // Bytes the reader sent while the station was not listening, in the line's buffer.
    termios raw{};
    // In raw mode the terminal passes bytes on unchanged and at once. In its default line mode it
    // would turn CR into LF and hold back the unfinished VELHO, so the expected count would not be
    // reached.
    ASSERT_EQ(::tcgetattr(pty->slave(), &raw), 0);
    ::cfmakeraw(&raw);
    ASSERT_EQ(::tcsetattr(pty->slave(), TCSANOW, &raw), 0);
    pty->send("9X0001\r\nVELHO");
    ASSERT_TRUE(runUntil(
        [&] {
            int n = 0;
            // FIONREAD tells how many bytes wait without taking them: 6 for the code, 2 for CR LF
            // and 5 for VELHO make 13.
            return ::ioctl(pty->slave(), FIONREAD, &n) == 0 && n == 13;
        },
        5000));

    LeitorCodigoBarras leitor;
    // Listening before the reader opens, so that an old code handed on during opening would be
    // caught. The unfinished VELHO must not end up in front of the new code either.
    Codigos c(leitor);
    ASSERT_NO_FATAL_FAILURE(abre(leitor));
    pty->send("1X0012\r\n");
    ASSERT_TRUE(c.espera(1));
    EXPECT_EQ(c.lidos, QStringList{QStringLiteral("1X0012")});

    // Half a code when the reader closes is gone when it opens again.
    const qint64 antes = leitor.link()->lastReceivedAt();
    pty->send("2X00");
    // The half code must have reached the reader's own buffer before it closes; otherwise this
    // would test only the line's buffer.
    ASSERT_TRUE(entregue(leitor, antes));
    leitor.fecha();
    EXPECT_FALSE(leitor.aberto());
    ASSERT_TRUE(leitor.abre());
    pty->send("03\r\n");
    ASSERT_TRUE(c.espera(2));
    // Had the first half been kept, this would read 2X0003.
    EXPECT_EQ(c.lidos.last(), QStringLiteral("03"));
}

TEST_F(LeitorCodigoBarrasTest, AReceiverMayClearOrCloseTheReaderWhileCodesAreHandedOn)
{
    LeitorCodigoBarras leitor;
    ASSERT_NO_FATAL_FAILURE(abre(leitor));
    QStringList lidos;
    bool fechaNoPrimeiro = false;
    // Runs while the reader is still handing on the codes of one read, so clearing or closing
    // happens in the middle of its loop.
    QObject::connect(&leitor, &LeitorCodigoBarras::codigoLido, &leitor, [&](const QString& codigo) {
        lidos << codigo;
        if (fechaNoPrimeiro)
            leitor.fecha();
        else
            leitor.limpaBuffers();
    });
    // Clearing drops what was not read yet; the codes already read still come.
    pty->send("A\r\nB\r\n");
    ASSERT_TRUE(runUntil([&] { return lidos.size() == 2; }, 5000));
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // Closed: the rest go with the line.
    fechaNoPrimeiro = true;
    pty->send("C\r\nD\r\n");
    ASSERT_TRUE(runUntil([&] { return lidos.size() >= 3; }, 5000));
    // C and D are sent together, but the receiver closes the reader at C, so D must not follow.
    EXPECT_EQ(lidos.last(), QStringLiteral("C"));
    EXPECT_FALSE(leitor.aberto());
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("COM4")));
}

TEST_F(LeitorCodigoBarrasTest, AReaderThatDoesNotOpenIsLeftClosed)
{
    LeitorCodigoBarras leitor;
    leitor.configura(station::configuracaoLeitorSerial(serial(QStringLiteral("COM9"))));
    EXPECT_FALSE(leitor.abre());
    EXPECT_FALSE(leitor.aberto());
    // No retry in the background.
    EXPECT_EQ(leitor.link()->state(), LinkState::Closed);
    // The configured name remains after a failed opening, so it can still be shown to the
    // operator.
    EXPECT_EQ(leitor.nomePorta(), QStringLiteral("COM9"));
}

TEST_F(LeitorCodigoBarrasTest, TheStationsReaderNeedsTypeSAPortAndAFreeLine)
{
    TParametrizacaoPeriferico p;
    p.TipoLeitor = QStringLiteral("S");
    p.PortaComunicacaoLeitor = QStringLiteral("COM4");
    p.BitsSegundosLeitor = 19200;
    p.BitsDadosLeitor = 7;
    p.BitsParadaLeitor = 1;
    p.ParidadeLeitor = ppPar;
    // The end text is trimmed and then taken literally: " 8\r\n" becomes the character 8, not the
    // character with code 8.
    p.StringFimLeitor = QStringLiteral(" 8\r\n");
    const auto c = station::configuracaoLeitorEstacao(p);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->fimCodigo, QByteArray("8"));
    EXPECT_EQ(c->serial.port, QStringLiteral("COM4"));
    EXPECT_EQ(c->serial.baudRate, 19200);
    EXPECT_EQ(c->serial.dataBits, QSerialPort::Data7);
    EXPECT_EQ(c->serial.parity, QSerialPort::EvenParity);

    // Each variant below changes one field of a record that was just accepted, so each refusal has
    // a single cause.
    TParametrizacaoPeriferico semTipo = p;
    semTipo.TipoLeitor = QStringLiteral("N");
    EXPECT_FALSE(station::configuracaoLeitorEstacao(semTipo));
    TParametrizacaoPeriferico semPorta = p;
    semPorta.PortaComunicacaoLeitor.clear();
    EXPECT_FALSE(station::configuracaoLeitorEstacao(semPorta));
    TParametrizacaoPeriferico ausente = p;
    ausente.PortaComunicacaoLeitor = QStringLiteral("COM9");
    EXPECT_FALSE(station::configuracaoLeitorEstacao(ausente));
    // Held by another reader.
    LeitorCodigoBarras outro;
    ASSERT_NO_FATAL_FAILURE(abre(outro));
    // The same record gave a configuration above; the only difference is that outro now has COM4
    // open.
    EXPECT_FALSE(station::configuracaoLeitorEstacao(p));
}

TEST_F(LeitorCodigoBarrasTest, SettingsComeBackFromTheReadersFileAndClosingKeepsThemInItsOwnSection)
{
    // No file: the port's defaults.
    station::SerialSettings padrao = station::configuracaoLeitorArquivo();
    EXPECT_TRUE(padrao.port.isEmpty());
    EXPECT_EQ(padrao.baudRate, 9600);
    EXPECT_EQ(padrao.dataBits, QSerialPort::Data8);
    EXPECT_EQ(padrao.parity, QSerialPort::NoParity);
    EXPECT_EQ(padrao.stopBits, QSerialPort::OneStop);
    EXPECT_EQ(padrao.flowControl, QSerialPort::NoFlowControl);

    LeitorCodigoBarras leitor;
    station::SerialSettings s = serial(QStringLiteral("COM4"));
    s.baudRate = 4800;
    s.parity = QSerialPort::OddParity;
    s.stopBits = QSerialPort::TwoStop;
    leitor.configura(station::configuracaoLeitorSerial(s));
    // Stored from the reader's own port object and not from s, so the round trip also shows that
    // configura() applied the settings.
    ASSERT_TRUE(station::storePortSettings(*leitor.porta(), QString(), station::kPortLeitorIni));
    const station::SerialSettings lido = station::configuracaoLeitorArquivo();
    EXPECT_EQ(lido.port, QStringLiteral("COM4"));
    EXPECT_EQ(lido.baudRate, 4800);
    EXPECT_EQ(lido.parity, QSerialPort::OddParity);
    EXPECT_EQ(lido.stopBits, QSerialPort::TwoStop);

    ASSERT_TRUE(leitor.abre());
    leitor.fecha();
    // PORT.INI holds the reader under its own name: the scale's section is not written.
    const QSettings ini(PastaPadrao() + station::kPortIni, QSettings::IniFormat);
    EXPECT_EQ(ini.childGroups(), QStringList{QStringLiteral("ComPortLeitor")});
    EXPECT_EQ(ini.value(QStringLiteral("ComPortLeitor/BaudRate")).toInt(), 4800);
}

} // namespace
