#include "data/errors.h"
#include "labels/labels_fixture.h"
#include "labels/printer_port.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <cups/cups.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A network label printer on loopback (what CUPS's socket backend talks to, port 9100 on a real
// one): every connection is one job, kept whole.
class ImpressoraRede
{
public:
    // The port is left at 0 in the address, so the kernel picks a free one and getsockname reads
    // it back. The thread starts last, when the socket is already listening.
    ImpressoraRede()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        porta_ = ntohs(a.sin_port);
        ::listen(fd_, 4);
        thread_ = std::thread([this] { atende(); });
    }
    ~ImpressoraRede()
    {
        // The flag ends the loop within one 100 ms poll unless a job is being read. The socket is
        // closed after the join, so the thread never polls a closed descriptor.
        parar_ = true;
        thread_.join();
        ::close(fd_);
    }
    int porta() const { return porta_; }
    // Returns as soon as enough jobs are in, or whatever there is when the time runs out. To prove
    // that nothing comes, ask for 1 with a short time and expect an empty list.
    QList<QByteArray> trabalhos(int esperados, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            {
                std::lock_guard<std::mutex> l(m_);
                if (trabalhos_.size() >= esperados)
                    return trabalhos_;
            }
            QThread::msleep(50);
        }
        std::lock_guard<std::mutex> l(m_);
        return trabalhos_;
    }

private:
    void atende()
    {
        while (!parar_) {
            pollfd p{fd_, POLLIN, 0};
            // The short timeout lets the loop look at parar_ again; a blocking accept would hang
            // the destructor.
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0)
                continue;
            QByteArray dados;
            char buf[4096];
            for (;;) {
                pollfd q{c, POLLIN, 0};
                // A job ends when the sender closes the connection, or after 5 seconds of silence,
                // so a stuck sender cannot hold the thread for good.
                if (::poll(&q, 1, 5000) <= 0)
                    break;
                const ssize_t n = ::read(c, buf, sizeof buf);
                if (n <= 0)
                    break;
                dados.append(buf, n);
            }
            ::close(c);
            // The lock is taken after the whole job has been read, so waiting callers are not held
            // up by a slow connection.
            std::lock_guard<std::mutex> l(m_);
            trabalhos_ << dados;
        }
    }

    int fd_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::thread thread_;
    // Guards trabalhos_, which the printer's thread fills and the test's thread reads.
    std::mutex m_;
    QList<QByteArray> trabalhos_;
};

// A cupsd of the test's own, on a unix socket in a temp folder, with two raw queues: the default
// printer and a "Generic" one, each a network printer on loopback.
class CupsTest : public LabelsTest
{
protected:
    void SetUp() override
    {
        // Skipping comes before anything is created; raiz stays null, which tells TearDown that
        // the base SetUp never ran.
        if (!QFile::exists(QStringLiteral("/usr/sbin/cupsd")))
            GTEST_SKIP() << "cupsd is not installed";
        LabelsTest::SetUp();
        // A unix socket's path may have only about 108 bytes, so the folder's name has to be
        // short.
        raiz = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/cups-XXXXXX"));
        const QString r = raiz->path();
        for (const char* d : {"spool", "cache", "state", "log", "ppd"})
            QDir(r).mkpath(QString::fromLatin1(d));
        const bool root = geteuid() == 0;
        // Started by root, cupsd does its work as lp; otherwise it can use no account but the
        // current one.
        const QString usuario = root ? QStringLiteral("lp") : QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        escreve(QStringLiteral("cupsd.conf"),
                QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                               "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                    .arg(r));
        escreve(QStringLiteral("cups-files.conf"),
                QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                               "TempDir %1/spool\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                               "PageLog %1/log/page_log\nFileDevice Yes\n%2")
                    .arg(r, root ? QStringLiteral("User lp\nGroup lp\n") : QStringLiteral("User %1\n").arg(usuario)));
        escreve(QStringLiteral("printers.conf"),
                QStringLiteral("<DefaultPrinter Padrao>\nDeviceURI socket://127.0.0.1:%1\nState Idle\nAccepting Yes\n"
                               "Shared No\n</DefaultPrinter>\n"
                               "<Printer Zebra_Generic_Etiquetas>\nDeviceURI socket://127.0.0.1:%2\nState Idle\n"
                               "Accepting Yes\nShared No\n</Printer>\n")
                    .arg(padrao.porta())
                    .arg(generica.porta()));
        // With -f the server stays in the foreground, so QProcess keeps hold of the real process
        // and can stop it in TearDown.
        cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                    {QStringLiteral("-f"), QStringLiteral("-c"), r + QStringLiteral("/cupsd.conf"),
                     QStringLiteral("-s"), r + QStringLiteral("/cups-files.conf")});
        ASSERT_TRUE(cupsd.waitForStarted());
        socket = (r + QStringLiteral("/cups.sock")).toUtf8();
        // The setting applies to the calling thread, so the labels must be sent from the test's
        // own thread to reach this server.
        cupsSetServer(socket.constData());
        QElapsedTimer t;
        t.start();
        cups_dest_t* dests = nullptr;
        int n = 0;
        // A started process is not yet answering, so the queues are asked for every 100 ms for up
        // to 10 seconds. Each short list is freed before the next try, and n keeps the last count
        // for the check.
        while (t.elapsed() < 10000 && (n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests)) < 2) {
            cupsFreeDests(n, dests);
            dests = nullptr;
            QThread::msleep(100);
        }
        cupsFreeDests(n, dests);
        ASSERT_EQ(n, 2) << "the private cupsd did not come up";
    }
    void TearDown() override
    {
        if (cupsd.state() != QProcess::NotRunning) {
            cupsd.terminate();
            cupsd.waitForFinished(5000);
        }
        cupsSetServer(nullptr);
        if (raiz)
            LabelsTest::TearDown();
    }
    void escreve(const QString& nome, const QString& texto)
    {
        QFile f(raiz->filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
    }

    // Members are destroyed in reverse order, so the server's process goes before the printers it
    // sends to.
    ImpressoraRede padrao;
    ImpressoraRede generica;
    std::unique_ptr<QTemporaryDir> raiz;
    QProcess cupsd;
    QByteArray socket;
};

TEST_F(CupsTest, GenericAndDefaultPrinterGetRawJobs)
{
    // The lowercase "generic" matches the middle of Zebra_Generic_Etiquetas, while TSPRN goes to
    // the default queue.
    EnviaEtiquetaPorta(QStringLiteral("^XA^FDção^FS^XZ"), QStringLiteral("generic"));
    EnviaEtiquetaPorta(QStringLiteral("^XA^XZ"), QStringLiteral("TSPRN"));
    // The text arrives as UTF-8, with ção taking five bytes, and without a line end; the default
    // printer's job does get one.
    EXPECT_EQ(generica.trabalhos(1), QList<QByteArray>{QByteArray("^XA^FD\xC3\xA7\xC3\xA3o^FS^XZ")});
    EXPECT_EQ(padrao.trabalhos(1), QList<QByteArray>{QByteArray("^XA^XZ\r\n")});
}

TEST_F(CupsTest, NoPrinterOfThatNameMeansNoLabelAnywhere)
{
    try {
        EnviaEtiquetaSpooler(QStringLiteral("Inexistente"), QStringLiteral("^XA^XZ"));
        FAIL() << "sent";
    } catch (const db::Error& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Nenhuma impressora instalada tem \"Inexistente\" no nome: a etiqueta não foi impressa."));
    }
    // The first wait gives a stray job 1.5 seconds to arrive at either printer, so the second can
    // be brief.
    EXPECT_TRUE(padrao.trabalhos(1, 1500).isEmpty());
    EXPECT_TRUE(generica.trabalhos(1, 10).isEmpty());
}

} // namespace
