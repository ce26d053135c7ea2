/*
 * Builds the surroundings each port test runs in: a temporary folder, environment variables
 * pointing into it, scripted dialogs and, on request, a pseudo-terminal. SetUp makes the folder
 * first because the variables' values are paths inside it, and TearDown goes the other way.
 * writeMap fills the file that STATION_PORTS names, so it works only after SetUp.
 */
#include "port_fixture.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

ScopedEnv::ScopedEnv(const char* name, const QString& value) : name_(name)
{
    if (qEnvironmentVariableIsSet(name))
        previous_ = qgetenv(name);
    qputenv(name, value.toLocal8Bit());
}

ScopedEnv::~ScopedEnv()
{
    if (previous_)
        qputenv(name_, *previous_);
    else
        qunsetenv(name_);
}

Pty::Pty(const QString& linkPath) : link_(linkPath)
{
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // QFile::link fails when the name is already taken, so an old link goes first.
    QFile::remove(link_);
    if (!QFile::link(QString::fromLocal8Bit(name), link_))
        throw std::runtime_error("cannot link the pseudo-terminal");
}

Pty::~Pty()
{
    QFile::remove(link_);
    ::close(slave_);
    ::close(master_);
}

void Pty::send(const QByteArray& bytes) const
{
    ASSERT_EQ(::write(master_, bytes.constData(), size_t(bytes.size())), bytes.size());
}

void PortsTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    ASSERT_TRUE(QDir(dir->path()).mkpath(QStringLiteral("tmp")));
    tmpdir = std::make_unique<ScopedEnv>("TMPDIR", path(QStringLiteral("tmp")));
    portMap = std::make_unique<ScopedEnv>("STATION_PORTS", path(QStringLiteral("ports.map")));
    dialogs = std::make_unique<ScriptedDialogs>();
}

void PortsTest::TearDown()
{
    // The variables go back to their old values before the folder they point to is deleted.
    dialogs.reset();
    portMap.reset();
    tmpdir.reset();
    dir.reset();
}

void PortsTest::writeMap(const QStringList& lines) const
{
    QFile f(path(QStringLiteral("ports.map")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}
