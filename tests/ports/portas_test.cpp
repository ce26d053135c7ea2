/*
 * Exercises opening, closing, checking and storing of scale and reader ports against real
 * endpoints: pseudo-terminals for serial lines and loopback sockets for TCP. The tests take the
 * private folder from PortsTest, write a port map or settings file where they need one, call the
 * port routines and then look at the port, the line, the stored file and the dialogs asked for.
 * Closing is what stores an open serial port's settings, so the file is read after a close. A test
 * that expects a dialog queues its answer before the call that raises it.
 */
#include "data/language.h"
#include "devices/portas.h"
#include "port_fixture.h"
#include "screens/base/aviso_porta.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QString kTitulo = QStringLiteral(".:: Advertência ::.");

QString indisponivel(const QString& porta)
{
    return QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta);
}

// Each line setting differs from what a new QSerialPort starts with (9600, 8 data bits, 1 stop
// bit, no parity, no flow control), so one that is not applied shows up in the comparison.
TParametrizacaoPeriferico balancaSerial(const QString& porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = porta;
    p.BitsSegundos = 19200;
    p.BitsDados = 7;
    p.BitsParada = 2;
    p.Paridade = ppPar;
    p.ControleFluxo = cfSoftware;
    return p;
}

TParametrizacaoPeriferico balancaTcp(const QString& ip, int porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = ip;
    p.balancaIpPorta = porta;
    return p;
}

// Collects bytes until the expected number has come or 3 seconds have passed. No event loop runs
// in the test, so waitForReadyRead does the reading, in slices of 100 ms that let the deadline be
// checked. On a timeout the short result is returned and the caller's comparison fails.
QByteArray readAll(QSerialPort& port, qsizetype expected)
{
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < expected && t.elapsed() < 3000) {
        if (port.bytesAvailable() == 0)
            port.waitForReadyRead(100);
        got += port.readAll();
    }
    return got;
}

// The same deadline on the device side, with poll because the descriptor is non-blocking: read
// alone would return at once with nothing and spin. A failed poll or read adds no bytes and the
// loop goes on to the deadline.
QByteArray readMaster(int fd, qsizetype expected)
{
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < expected && t.elapsed() < 3000) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0)
            got.append(buf, n);
    }
    return got;
}

class PortasTest : public PortsTest
{
protected:
    // Only builds the name and creates nothing. The user's numeric id is part of it, and the
    // closing slash matters: iniPath appends the file name directly, and one test chops the slash
    // off to get at the entry itself.
    QString pastaEsperada() const { return path(QStringLiteral("tmp/KORBANEL-%1/").arg(geteuid())); }
    QString iniPath(const QString& file = station::kPortIni) const { return pastaEsperada() + file; }
    void expectOneWarning(const QString& text)
    {
        ASSERT_EQ(dialogs->requests().size(), 1);
        const dialogs::Request& r = dialogs->requests().front();
        EXPECT_EQ(r.title, kTitulo);
        EXPECT_EQ(r.icon, dialogs::Icon::Warning);
        EXPECT_EQ(r.text, text);
    }
};

TEST_F(PortasTest, PastaPadraoIsKorbanelInTheTemporaryFolderCreatedWhenMissing)
{
    const QString esperada = pastaEsperada();
    EXPECT_EQ(PastaPadrao(), esperada);
    EXPECT_TRUE(QDir(esperada).exists());
    // The user's alone.
    EXPECT_EQ(QFileInfo(esperada).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                   QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // Deleting the folder between the calls shows that PastaPadrao looks at the disk each time and
    // does not rely on having made it once.
    QDir(esperada).removeRecursively();
    EXPECT_EQ(PastaPadrao(), esperada);
    EXPECT_TRUE(QDir(esperada).exists());
}

// A folder made first by someone else (here: open to everybody, or a link to another folder) is
// never used: its PORT.INI would choose this station's printer and scale line.
TEST_F(PortasTest, AStationFolderOpenToOthersOrALinkIsNotUsed)
{
    const QString esperada = pastaEsperada();
    const QString alheia = path(QStringLiteral("alheia"));
    ASSERT_TRUE(QDir().mkpath(alheia));
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "open to others");
        // Frees the name for this round, whether a folder or a link holds it. The link is named
        // without the slash, since a path ending in one is followed to the folder it points to.
        QDir(esperada).removeRecursively();
        QFile::remove(esperada.chopped(1));
        if (link) {
            ASSERT_TRUE(QFile::link(alheia, esperada.chopped(1)));
        } else {
            ASSERT_TRUE(QDir().mkpath(esperada));
            // One hex digit each for owner, user, group and other; 7 is read, write and execute,
            // so everybody may write here.
            ASSERT_TRUE(QFile::setPermissions(esperada, QFileDevice::Permissions(0x7777)));
        }
        const QString usada = PastaPadrao();
        EXPECT_NE(usada, esperada);
        EXPECT_FALSE(usada.isEmpty());
        EXPECT_FALSE(usada.startsWith(alheia));
    }
    QFile::remove(esperada.chopped(1));
}

TEST_F(PortasTest, SerialScaleOnAPseudoTerminalMappedAsCom3OpensRawWithTheRecordsSettings)
{
    // Declared before comPort and so destroyed after it: the line outlives the port that has it
    // open.
    Pty scale(path(QStringLiteral("pty-link")));
    writeMap({QStringLiteral("COM3=") + scale.link()});

    QSerialPort comPort;
    ASSERT_TRUE(AbrePortaComunicacao(&comPort, balancaSerial(QStringLiteral("COM3"))));
    ASSERT_TRUE(comPort.isOpen());
    EXPECT_EQ(station::stationPortName(comPort), QStringLiteral("COM3"));
    EXPECT_EQ(comPort.baudRate(), 19200);
    EXPECT_EQ(comPort.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(comPort.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(comPort.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(comPort.flowControl(), QSerialPort::SoftwareControl);

    // What the line itself holds (a pseudo-terminal keeps no data size or parity of its own).
    termios t{};
    // Line settings belong to the terminal and not to a descriptor, so the test's own slave
    // descriptor shows what the port has set.
    ASSERT_EQ(::tcgetattr(scale.slave(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B19200));
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(t.c_iflag & (ICRNL | INLCR | IGNCR));
    EXPECT_FALSE(t.c_oflag & OPOST);
    EXPECT_TRUE(t.c_iflag & IXON);

    // Bytes pass untouched both ways: no line editing, no CR/LF translation.
    const QByteArray frame("\x02"
                           "E  012345\r\n"
                           "\x03",
                           13);
    // The length 13 is 1 leading byte, 9 characters, CR, LF and 1 closing byte. None of them is
    // 0x11 or 0x13, which software flow control would take for itself.
    scale.send(frame);
    EXPECT_EQ(readAll(comPort, frame.size()), frame);
    ASSERT_EQ(comPort.write("P\r"), 2);
    ASSERT_TRUE(comPort.waitForBytesWritten(1000));
    EXPECT_EQ(readMaster(scale.master(), 2), QByteArray("P\r"));

    FechaPortaComunicacao(&comPort);
    EXPECT_FALSE(comPort.isOpen());
    ASSERT_TRUE(QFile::exists(iniPath()));
    QSettings ini(iniPath(), QSettings::IniFormat);
    // The port has no object name here, and its section is then ComPort.
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/Port")).toString(), QStringLiteral("COM3"));
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/BaudRate")).toInt(), 19200);
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/DataBits")).toInt(), 7);
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/StopBits")).toString(), QStringLiteral("2"));
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/Parity")).toString(), QStringLiteral("Even"));
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/FlowControl")).toString(), QStringLiteral("Software"));
    EXPECT_TRUE(dialogs->requests().isEmpty());
}

TEST_F(PortasTest, OpeningAnOpenPortClosesAndStoresItFirst)
{
    Pty scale(path(QStringLiteral("pty-link")));
    writeMap({QStringLiteral("com3 = ") + scale.link()});
    QSerialPort comPort;
    ASSERT_TRUE(AbrePortaComunicacao(&comPort, balancaSerial(QStringLiteral("COM3"))));

    // Differs from the first record in every line setting, so anything left over from the first
    // opening would show.
    TParametrizacaoPeriferico outra = balancaSerial(QStringLiteral("COM3"));
    outra.BitsSegundos = 9600;
    outra.BitsDados = 8;
    outra.BitsParada = 1;
    outra.Paridade = ppNenhum;
    outra.ControleFluxo = cfNenhum;
    ASSERT_TRUE(AbrePortaComunicacao(&comPort, outra));
    EXPECT_EQ(comPort.baudRate(), 9600);
    // The file holds 19200, the speed of the connection that was closed; opening with 9600 has not
    // stored the new speed.
    EXPECT_EQ(QSettings(iniPath(), QSettings::IniFormat).value(QStringLiteral("ComPort/BaudRate")).toInt(), 19200);
    termios t{};
    ASSERT_EQ(::tcgetattr(scale.slave(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B9600));
    EXPECT_FALSE(t.c_cflag & CSTOPB);
    FechaPortaComunicacao(&comPort);
}

TEST_F(PortasTest, ASpeedOutsideTheListOrOddDataBitsLeaveThePortsOwn)
{
    Pty scale(path(QStringLiteral("pty-link")));
    writeMap({QStringLiteral("COM3=") + scale.link()});
    QSerialPort comPort;
    comPort.setBaudRate(4800);
    comPort.setDataBits(QSerialPort::Data6);
    TParametrizacaoPeriferico p = balancaSerial(QStringLiteral("COM3"));
    // Neither value is refused: 12345 and 9 are passed over, the port keeps 4800 and 6, and it
    // still opens.
    p.BitsSegundos = 12345;
    p.BitsDados = 9;
    p.BitsParada = 3; // anything but 1 and 1.5 is two
    ASSERT_TRUE(AbrePortaComunicacao(&comPort, p));
    EXPECT_EQ(comPort.baudRate(), 4800);
    EXPECT_EQ(comPort.dataBits(), QSerialPort::Data6);
    EXPECT_EQ(comPort.stopBits(), QSerialPort::TwoStop);
    FechaPortaComunicacao(&comPort);
}

TEST_F(PortasTest, APortThatCannotBeHadGivesTheWarningWithItsName)
{
    Pty scale(path(QStringLiteral("pty-link")));
    QFile arquivo(path(QStringLiteral("arquivo-comum")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString ausente = path(QStringLiteral("Nao/Existe"));
    // Four ways to fail through the map: COM3 is a line already in use, COM8 an ordinary file,
    // COM9 a path with nothing there and ETIQUETA a print queue. ausente adds a path that is used
    // without a map entry.
    writeMap({QStringLiteral("COM3=") + scale.link(), QStringLiteral("COM8=") + arquivo.fileName(),
              QStringLiteral("COM9=") + path(QStringLiteral("sem-dispositivo")), QStringLiteral("ETIQUETA=zebra")});

    // Another port holds COM3, as another program would.
    QSerialPort holder;
    // Opens the device directly, without the map. QSerialPort takes a line for itself alone, so a
    // second opening fails while holder is open.
    holder.setPortName(scale.link());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));

    const QString portas[] = {QStringLiteral("COM9"), QStringLiteral("COM8"), QStringLiteral("COM3"), ausente,
                              QStringLiteral("ETIQUETA")};
    for (const QString& porta : portas) {
        SCOPED_TRACE(porta.toStdString());
        // The record of dialogs is emptied each round, so the count of one covers this port only.
        // PortaSerialExiste runs inside that count and must not warn too.
        dialogs->clear();
        dialogs->answer(dialogs::Button::Ok);
        EXPECT_FALSE(PortaSerialExiste(porta));
        QSerialPort comPort;
        EXPECT_FALSE(AbrePortaComunicacao(&comPort, balancaSerial(porta)));
        EXPECT_FALSE(comPort.isOpen());
        // The text carries the name the caller gave, so ETIQUETA is reported and not the zebra it
        // maps to.
        expectOneWarning(indisponivel(porta));
    }

    holder.close();
    EXPECT_TRUE(PortaSerialExiste(QStringLiteral("com3")));
    // The check let go of the line again.
    EXPECT_TRUE(holder.open(QIODevice::ReadWrite));
}

TEST_F(PortasTest, WithoutStationSettingsTheSerialPortTakesPortIniAndStaysClosed)
{
    ASSERT_EQ(PastaPadrao(), pastaEsperada());
    QFile ini(iniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ComPort]\nPort=COM3\nBaudRate=4800\nDataBits=7\nStopBits=2\nParity=Odd\nFlowControl=Hardware\n");
    ini.close();

    QSerialPort comPort;
    // A default record makes the call load the file into the port and return false without a
    // warning, so false alone does not mean that something went wrong.
    EXPECT_FALSE(AbrePortaComunicacao(&comPort, TParametrizacaoPeriferico{}));
    EXPECT_FALSE(comPort.isOpen());
    EXPECT_EQ(station::stationPortName(comPort), QStringLiteral("COM3"));
    EXPECT_EQ(comPort.baudRate(), 4800);
    EXPECT_EQ(comPort.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(comPort.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(comPort.parity(), QSerialPort::OddParity);
    EXPECT_EQ(comPort.flowControl(), QSerialPort::HardwareControl);
    EXPECT_TRUE(dialogs->requests().isEmpty());
}

TEST_F(PortasTest, AnythingButASerialPortOrATcpClientIsAnUnknownDevice)
{
    // A QObject that is neither kind of port. The record is a complete serial one, so it is the
    // object's type that decides.
    QTimer timer;
    dialogs->answer(dialogs::Button::Ok);
    EXPECT_FALSE(AbrePortaComunicacao(&timer, balancaSerial(QStringLiteral("COM1"))));
    expectOneWarning(QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
    FechaPortaComunicacao(&timer); // nothing to close
    FechaPortaComunicacao(nullptr);
}

TEST_F(PortasTest, ThePortRoutinesShowNothingThemselvesAndHandTheWarningBack)
{
    QTimer timer;
    // A default record gives a serial port no warning, but an object of the wrong type gets one
    // even so.
    const station::ResultadoPorta desconhecido = station::abrePortaComunicacao(&timer, TParametrizacaoPeriferico{});
    EXPECT_FALSE(desconhecido.ok);
    EXPECT_EQ(desconhecido.aviso, QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));

    QTcpSocket client;
    const station::ResultadoPorta semEndereco = station::abrePortaComunicacao(&client, balancaTcp(QString(), 4001));
    EXPECT_FALSE(semEndereco.ok);
    EXPECT_EQ(
        semEndereco.aviso,
        QStringLiteral("Não foi possível abrir a porta de comunicação \":4001\rEndereço da balança não informado."));

    // A port that is simply not set up fails without a word.
    QSerialPort comPort;
    const station::ResultadoPorta semPorta = station::abrePortaComunicacao(&comPort, balancaSerial(QString()));
    EXPECT_FALSE(semPorta.ok);
    EXPECT_TRUE(semPorta.aviso.isEmpty());
    EXPECT_TRUE(dialogs->requests().isEmpty());
}

TEST_F(PortasTest, WarningsFollowTheStationsLanguage)
{
    station::LanguageDispatcher dispatcher;
    dispatcher.setActiveLanguage(3);
    dialogs->answer(dialogs::Button::Ok);
    EXPECT_FALSE(AbrePortaComunicacao(nullptr, TParametrizacaoPeriferico{}));
    // Back to 1 before the checks, because a failed ASSERT would leave the test and skip it. The
    // recorded request keeps the text it was shown with.
    dispatcher.setActiveLanguage(1);
    ASSERT_EQ(dialogs->requests().size(), 1);
    EXPECT_EQ(dialogs->requests().front().title, QStringLiteral(".:: Warning ::."));
    EXPECT_EQ(dialogs->requests().front().text, QStringLiteral("Unknown device.\rPlease contact technical support!"));
}

TEST_F(PortasTest, PortSettingsFilesRoundTripEverySetting)
{
    // Between them the rows use each data size from 5 to 8, the three stop bit settings, the five
    // parities and the three flow controls.
    struct Case
    {
        QString port;
        qint32 speed;
        QSerialPort::DataBits bits;
        QSerialPort::StopBits stop;
        QSerialPort::Parity parity;
        QSerialPort::FlowControl flow;
    } cases[] = {
        {"COM3", 9600, QSerialPort::Data8, QSerialPort::OneStop, QSerialPort::NoParity, QSerialPort::NoFlowControl},
        {"/tmp/Linha/ttyX", 115200, QSerialPort::Data5, QSerialPort::TwoStop, QSerialPort::MarkParity,
         QSerialPort::SoftwareControl},
        {"COM12", 2400, QSerialPort::Data6, QSerialPort::OneAndHalfStop, QSerialPort::SpaceParity,
         QSerialPort::HardwareControl},
        {"LPT1", 256000, QSerialPort::Data7, QSerialPort::TwoStop, QSerialPort::OddParity, QSerialPort::NoFlowControl},
        {"\\\\.\\COM4", 300, QSerialPort::Data8, QSerialPort::OneStop, QSerialPort::EvenParity,
         QSerialPort::NoFlowControl},
    };
    const QString folders[] = {QString(), path(QStringLiteral("config"))};
    const QString files[] = {station::kPortIni, station::kPortPesagemIni, station::kPortLeitorIni};
    for (const QString& folder : folders) {
        ASSERT_TRUE(folder.isEmpty() || QDir().mkpath(folder));
        for (const QString& file : files) {
            // The rows overwrite each other in the same file, so a setting that is not written
            // could come back with the value of the row before.
            for (const Case& c : cases) {
                SCOPED_TRACE((folder + QLatin1Char(' ') + file + QLatin1Char(' ') + c.port).toStdString());
                // Never opened: the settings live in the object alone, so names without a device,
                // such as LPT1, will do.
                QSerialPort out;
                station::setStationPortName(out, c.port);
                out.setBaudRate(c.speed);
                out.setDataBits(c.bits);
                out.setStopBits(c.stop);
                out.setParity(c.parity);
                out.setFlowControl(c.flow);
                GravaConfiguracaoPorta(out, folder, file);

                QSerialPort in;
                ASSERT_TRUE(station::loadPortSettings(in, folder, file));
                EXPECT_EQ(station::stationPortName(in), c.port);
                EXPECT_EQ(in.baudRate(), c.speed);
                EXPECT_EQ(in.dataBits(), c.bits);
                EXPECT_EQ(in.stopBits(), c.stop);
                EXPECT_EQ(in.parity(), c.parity);
                EXPECT_EQ(in.flowControl(), c.flow);
            }
            EXPECT_TRUE(QFile::exists((folder.isEmpty() ? PastaPadrao() : folder + QLatin1Char('/')) + file));
        }
    }
}

TEST_F(PortasTest, TheScaleAndTheReaderKeepTheirOwnSectionsOfOneFile)
{
    QSerialPort comPort;
    // The object name picks the section, which lets two ports share one file.
    comPort.setObjectName(QStringLiteral("ComPort"));
    station::setStationPortName(comPort, QStringLiteral("COM1"));
    comPort.setBaudRate(9600);
    QSerialPort comPortLeitor;
    comPortLeitor.setObjectName(QStringLiteral("ComPortLeitor"));
    station::setStationPortName(comPortLeitor, QStringLiteral("COM2"));
    comPortLeitor.setBaudRate(38400);
    GravaConfiguracaoPorta(comPort, QString(), station::kPortIni);
    GravaConfiguracaoPorta(comPortLeitor, QString(), station::kPortIni);
    // The scale is stored again after the reader; a store that rewrote the whole file would lose
    // the reader's 38400.
    comPort.setBaudRate(4800);
    GravaConfiguracaoPorta(comPort, QString(), station::kPortIni); // rewrites its own section only

    QSerialPort balanca;
    balanca.setObjectName(QStringLiteral("ComPort"));
    ASSERT_TRUE(station::loadPortSettings(balanca, QString(), station::kPortIni));
    EXPECT_EQ(station::stationPortName(balanca), QStringLiteral("COM1"));
    EXPECT_EQ(balanca.baudRate(), 4800);
    QSerialPort leitor;
    leitor.setObjectName(QStringLiteral("ComPortLeitor"));
    ASSERT_TRUE(station::loadPortSettings(leitor, QString(), station::kPortIni));
    EXPECT_EQ(station::stationPortName(leitor), QStringLiteral("COM2"));
    EXPECT_EQ(leitor.baudRate(), 38400);
    // No section bears this name, so the load reports false and leaves the 1200 alone.
    QSerialPort outro;
    outro.setObjectName(QStringLiteral("ComPortEquipamento"));
    outro.setBaudRate(1200);
    EXPECT_FALSE(station::loadPortSettings(outro, QString(), station::kPortIni));
    EXPECT_EQ(outro.baudRate(), 1200);
}

// The label printer's port heads the same file: storing a serial port's settings keeps it, and the
// serial settings still read back.
TEST_F(PortasTest, StoringASerialPortKeepsThePrintersPortLine)
{
    const QString arquivo = PastaPadrao() + station::kPortIni;
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // There is no line end after LPT2, so the store has to begin the section on a new line for
    // both to stay readable.
    f.write("[PORTA] LPT2");
    f.close();

    QSerialPort comPort;
    comPort.setObjectName(QStringLiteral("ComPort"));
    station::setStationPortName(comPort, QStringLiteral("COM1"));
    comPort.setBaudRate(9600);
    GravaConfiguracaoPorta(comPort, QString(), station::kPortIni);
    comPort.setBaudRate(4800);
    GravaConfiguracaoPorta(comPort, QString(), station::kPortIni);

    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readLine().trimmed(), QByteArray("[PORTA] LPT2"));
    f.close();
    QSerialPort balanca;
    balanca.setObjectName(QStringLiteral("ComPort"));
    ASSERT_TRUE(station::loadPortSettings(balanca, QString(), station::kPortIni));
    EXPECT_EQ(balanca.baudRate(), 4800);
}

TEST_F(PortasTest, UnreadableSettingsKeepThePortsOwnAndStoringFailuresAreIgnored)
{
    const QString folder = path(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile ini(folder + QStringLiteral("/PORT_LEITOR.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // No value is usable: a word for the speed, sizes outside the lists, an unknown parity and an
    // empty flow control. StopBits=3 leaves one stop bit here, whereas 3 in a station record means
    // two.
    ini.write("[ComPort]\nBaudRate=rapido\nDataBits=9\nStopBits=3\nParity=Talvez\nFlowControl=\n");
    ini.close();

    QSerialPort port;
    port.setBaudRate(9600);
    port.setDataBits(QSerialPort::Data8);
    port.setStopBits(QSerialPort::OneStop);
    port.setParity(QSerialPort::NoParity);
    port.setFlowControl(QSerialPort::HardwareControl);
    // True does not say that a value was taken from the file, as the port keeps all its own; the
    // missing file below gives false.
    EXPECT_TRUE(station::loadPortSettings(port, folder, station::kPortLeitorIni));
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_EQ(port.dataBits(), QSerialPort::Data8);
    EXPECT_EQ(port.stopBits(), QSerialPort::OneStop);
    EXPECT_EQ(port.parity(), QSerialPort::NoParity);
    EXPECT_EQ(port.flowControl(), QSerialPort::HardwareControl);
    EXPECT_FALSE(station::loadPortSettings(port, folder, QStringLiteral("AUSENTE.INI")));

    // A folder that cannot exist: nothing raised, nothing shown.
    GravaConfiguracaoPorta(port, ini.fileName(), station::kPortIni);
    EXPECT_TRUE(dialogs->requests().isEmpty());
}

// A loopback server on a port above 32767, where a 16-bit signed port number would wrap.
int listenHigh(QTcpServer& server)
{
    // Tries 200 ports and returns the first that is free, or 0, which the caller's ASSERT_GT
    // rejects. As a signed 16-bit number 40000 would become 40000 - 65536 = -25536.
    for (int port = 40000; port < 40200; ++port)
        if (server.listen(QHostAddress::LocalHost, quint16(port)))
            return port;
    return 0;
}

TEST_F(PortasTest, TcpScaleOnALoopbackServerConnectsReconnectsAndDisconnects)
{
    QTcpServer server;
    const int port = listenHigh(server);
    ASSERT_GT(port, 32767);

    QTcpSocket ssClientBalanca;
    const TParametrizacaoPeriferico p = balancaTcp(QStringLiteral("127.0.0.1"), port);
    // True does not yet mean connected: the call also succeeds where nothing listens, and
    // VerificaConexaoSocket is what tells.
    ASSERT_TRUE(AbrePortaComunicacao(&ssClientBalanca, p));
    ASSERT_TRUE(VerificaConexaoSocket(ssClientBalanca));
    // VerificaConexaoSocket lets events run: the server may have taken the connection already.
    ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(2000));
    // The server owns the sockets it hands out, so the test does not delete them.
    QTcpSocket* first = server.nextPendingConnection();
    ASSERT_NE(first, nullptr);

    // Split into pieces because a hex escape takes all hex digits that follow: \x02E0012345 would
    // be read as one character code.
    const QByteArray frame("\x02"
                           "E0012345"
                           "\x03");
    first->write(frame);
    ASSERT_TRUE(first->waitForBytesWritten(1000));
    ASSERT_TRUE(ssClientBalanca.waitForReadyRead(2000));
    EXPECT_EQ(ssClientBalanca.readAll(), frame);

    // Opening again drops the old connection and makes a new one.
    ASSERT_TRUE(AbrePortaComunicacao(&ssClientBalanca, p));
    ASSERT_TRUE(VerificaConexaoSocket(ssClientBalanca));
    // VerificaConexaoSocket lets events run: the server may have taken the connection already.
    ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(2000));
    QTcpSocket* second = server.nextPendingConnection();
    ASSERT_NE(second, nullptr);
    // waitForDisconnected returns false on a socket that is already unconnected, so the state is
    // asked first.
    EXPECT_TRUE(first->state() == QAbstractSocket::UnconnectedState || first->waitForDisconnected(2000));

    FechaPortaComunicacao(&ssClientBalanca);
    EXPECT_EQ(ssClientBalanca.state(), QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(second->state() == QAbstractSocket::UnconnectedState || second->waitForDisconnected(2000));
    FechaPortaComunicacao(&ssClientBalanca); // closing a closed client does nothing
    EXPECT_TRUE(dialogs->requests().isEmpty());
}

TEST_F(PortasTest, VerificaConexaoSocketAgainstAClosedPortWarnsWithHostAndPort)
{
    // Listening without a number lets the system choose a free port; after close nobody answers
    // there and a connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();

    QTcpSocket ssClientBalanca;
    ASSERT_TRUE(AbrePortaComunicacao(&ssClientBalanca, balancaTcp(QStringLiteral("127.0.0.1"), port)));
    dialogs->answer(dialogs::Button::Ok);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(VerificaConexaoSocket(ssClientBalanca));
    EXPECT_LT(t.elapsed(), 1500);
    expectOneWarning(indisponivel(QStringLiteral("127.0.0.1:%1").arg(port)));
}

TEST_F(PortasTest, ATcpAddressThatCannotBeUsedWarnsAtOnce)
{
    // 0 and 65536 lie just outside the range. Cut to 16 bits, 65536 would become 0 and -1 would
    // become 65535, a number that looks valid, so the check has to come before any narrowing.
    struct Case
    {
        QString ip;
        int port;
        QString message;
    } cases[] = {
        {"127.0.0.1", 0, "Número de porta fora do intervalo de 1 a 65535."},
        {"127.0.0.1", 65536, "Número de porta fora do intervalo de 1 a 65535."},
        {"127.0.0.1", -1, "Número de porta fora do intervalo de 1 a 65535."},
        {"", 4001, "Endereço da balança não informado."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        dialogs->clear();
        dialogs->answer(dialogs::Button::Ok);
        QTcpSocket client;
        // Unlike a closed port, which shows up later in VerificaConexaoSocket, a bad address fails
        // here and leaves the socket unconnected.
        EXPECT_FALSE(AbrePortaComunicacao(&client, balancaTcp(c.ip, c.port)));
        EXPECT_EQ(client.state(), QAbstractSocket::UnconnectedState);
        expectOneWarning(QStringLiteral("Não foi possível abrir a porta de comunicação \"%1:%2\r%3")
                             .arg(c.ip)
                             .arg(c.port)
                             .arg(c.message));
    }
}

} // namespace
