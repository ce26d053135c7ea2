/*
 * Checks how EnviaEtiquetaPorta delivers a label to a FIFO, a serial device or a file, and which
 * port names it refuses. Failures are compared as text: a helper turns the thrown error into its
 * message, and an empty result means the label went out. A port is named directly or through the
 * fixture's port map, and the fixture's short time limit bounds the waits on devices that do not
 * respond.
 */
#include "data/errors.h"
#include "labels/labels_fixture.h"
#include "labels/printer_port.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The port tests need no database, but the fixture's folders and environment.
class PrinterPortTest : public LabelsTest
{
protected:
    // Takes the port first, whereas EnviaEtiquetaPorta takes the text first. An exception other
    // than db::Error is not caught and fails the test.
    QString erroDe(const QString& porta, const QString& texto)
    {
        try {
            EnviaEtiquetaPorta(texto, porta);
        } catch (const db::Error& e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(PrinterPortTest, FifoWithoutReaderTimesOutNamingThePort)
{
    const QString fifo = porta(QStringLiteral("zebra.fifo"));
    // Opening a FIFO for writing blocks until a reader opens it, or fails at once in non-blocking
    // mode, so the sender has to limit the wait itself.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(erroDe(fifo, QStringLiteral("^XA^XZ")),
              QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(fifo));
    // The lower bound shows that the sender waited for a reader, with 50 ms of slack under the 400
    // ms limit; the upper one shows that it gave up.
    EXPECT_GE(t.elapsed(), 350);
    EXPECT_LT(t.elapsed(), 3000);
}

TEST_F(PrinterPortTest, SerialPrinterThatTakesNothingTimesOut)
{
    int master = -1, slave = -1;
    char nome[128];
    // The master end plays the printer. The slave is needed just for its path in nome, through
    // which the sender opens it.
    ASSERT_EQ(openpty(&master, &slave, nome, nullptr, nullptr), 0);
    ::close(slave);
    // COM7 leads to the slave's path, yet the message expected below says COM7: errors carry the
    // name the caller gave.
    mapeiaPorta(QStringLiteral("COM7"), QString::fromLatin1(nome));
    QElapsedTimer t;
    t.start();
    // Nobody reads the pseudo-terminal: its buffer fills and the write waits.
    EXPECT_EQ(erroDe(QStringLiteral("COM7"), QString(1 << 20, QLatin1Char('A'))),
              QStringLiteral("Problemas ao abrir conexão com a porta COM7 da impressora !"));
    EXPECT_LT(t.elapsed(), 3000);
    // A label that fits goes through, raw: the CR LF arrives as sent.
    tcflush(master, TCIOFLUSH);
    char lixo[4096];
    // Without O_NONBLOCK the draining loop would hang once the buffer is empty. Draining matters
    // because leftovers of the big label would mix with the next one.
    fcntl(master, F_SETFL, O_NONBLOCK);
    while (::read(master, lixo, sizeof lixo) > 0) {
    }
    EXPECT_EQ(erroDe(QStringLiteral("COM7"), QStringLiteral("^XA^XZ")), QString());
    QByteArray lido;
    // The bytes may come in pieces, so they are gathered up to 8: six of ^XA^XZ and the CR LF the
    // sender adds. Fifty tries with 10 ms pauses bound the wait to about half a second.
    for (int i = 0; i < 50 && lido.size() < 8; ++i) {
        const ssize_t n = ::read(master, lixo, sizeof lixo);
        if (n > 0)
            lido.append(lixo, n);
        else
            usleep(10000);
    }
    EXPECT_EQ(lido, QByteArray("^XA^XZ\r\n"));
    ::close(master);
}

TEST_F(PrinterPortTest, FilesOutsideTheLabelFolderAreNeverWritten)
{
    const QString fora = dir->filePath(QStringLiteral("importante.txt"));
    {
        // The inner scope closes the file, so its content is written out before the sender is
        // tried on it.
        QFile f(fora);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("conteúdo");
    }
    for (const QString& p : {fora, dir->filePath(QStringLiteral("etiquetas/../importante.txt")),
                             dir->filePath(QStringLiteral("novo.txt")), QStringLiteral("C:\\etiqueta.prn")})
        EXPECT_EQ(erroDe(p, QStringLiteral("^XA^XZ")),
                  QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(p));
    // The message alone would not show a file that was truncated or appended to before the
    // refusal, so the content is compared too.
    QFile f(fora);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("conteúdo"));
    EXPECT_FALSE(QFile::exists(dir->filePath(QStringLiteral("novo.txt"))));
}

// Names that reach outside the label folder only through what the kernel resolves after the check
// (a link followed by "..", a NUL that ends the C path early, a device path with "..") or that
// name a device no printer is are refused, and nothing outside is written.
TEST_F(PrinterPortTest, PortNamesNeverLeaveTheLabelFolder)
{
    const QString fora = dir->filePath(QStringLiteral("fora"));
    ASSERT_TRUE(QDir().mkpath(fora + QStringLiteral("/sub")));
    const QString pasta = station::pastaEtiquetas();
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The link leads to fora/sub. Tidied as text, atalho/../vazou.prn stays in the label folder,
    // but the kernel follows the link first and ends at fora/vazou.prn.
    ASSERT_TRUE(QFile::link(fora + QStringLiteral("/sub"), pasta + QStringLiteral("/atalho")));
    const QString fifo = fora + QStringLiteral("/fila");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // mid(1) drops the leading slash of the FIFO's path, so /dev/../ plus the rest resolves to
    // fora/fila.
    const QString nomes[] = {
        QStringLiteral("atalho/../vazou.prn"),
        pasta + QStringLiteral("/atalho/../vazou.prn"),
        QStringLiteral("etiqueta.prn") + QChar(0) + QStringLiteral("/../../vazou.prn"),
        QStringLiteral("eti\nqueta.prn"),
        QStringLiteral("/dev/../") + fifo.mid(1),
        QStringLiteral("/dev/shm/vazou.prn"),
    };
    for (const QString& p : nomes) {
        SCOPED_TRACE(p.toStdString());
        EXPECT_EQ(erroDe(p, QStringLiteral("^XA^XZ")),
                  QStringLiteral("Problemas ao abrir conexão com a porta %1 da impressora !").arg(p));
    }
    EXPECT_FALSE(QFile::exists(fora + QStringLiteral("/vazou.prn")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/shm/vazou.prn")));
    // An ordinary name in the folder still works.
    EXPECT_EQ(erroDe(porta(QStringLiteral("boa.prn")), QStringLiteral("^XA^XZ")), QString());
}

TEST_F(PrinterPortTest, FilePortsAppendAndLowerCaseTsprnIsAFileName)
{
    // This file lies outside the label folder, where a name given directly is refused; as a target
    // in the port map it is accepted.
    const QString mapeado = dir->filePath(QStringLiteral("mapeado.prn"));
    mapeiaPorta(QStringLiteral("ETIQUETA"), mapeado);
    EnviaEtiquetaPorta(QStringLiteral("um"), QStringLiteral("ETIQUETA"));
    // Mapped names are found whatever their case, so this text lands after the first in the same
    // file.
    EnviaEtiquetaPorta(QStringLiteral("dois"), QStringLiteral("etiqueta"));
    EnviaEtiquetaPorta(QStringLiteral("três"), QStringLiteral("tsprn"));
    // Blank text sends nothing, not even the CR LF, so the tsprn file keeps its single line.
    EnviaEtiquetaPorta(QStringLiteral("  "), QStringLiteral("tsprn"));
    QFile f(mapeado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("um\r\ndois\r\n"));
    // The file port receives UTF-8: ê arrives as the two bytes C3 AA.
    EXPECT_EQ(recebido(QStringLiteral("tsprn")), QByteArray("tr\xC3\xAAs\r\n"));
}

} // namespace
