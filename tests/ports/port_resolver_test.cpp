/*
 * Checks how a port name as typed turns into a kind, a target, a host and a tidied station name,
 * with and without a port map. Each table row goes through resolvePort and is compared field by
 * field, under a trace that names the row. Without a map the built-in rules decide; with one, the
 * entry in the file comes first. The last test covers where the map itself is looked for.
 */
#include "devices/port_resolver.h"
#include "port_fixture.h"

#include <QFileInfo>

using station::PortKind;
using station::resolvePort;

namespace {

// One row: the name typed, then the expected result. host and mapped have defaults, so rows for
// local, unmapped ports can leave them out.
struct Case
{
    const char* name;
    PortKind kind;
    QString target;
    QString stationName;
    QString host = {};
    bool mapped = false;
};

class PortResolverTest : public PortsTest
{
};

QString lptDevice(int n)
{
    // The expected path depends on the machine: the USB node if it exists, else the plain one. n
    // counts from 0, so LPT1 is lptDevice(0).
    const QString usb = QStringLiteral("/dev/usb/lp%1").arg(n);
    return QFileInfo::exists(usb) ? usb : QStringLiteral("/dev/lp%1").arg(n);
}

TEST_F(PortResolverTest, WindowsNamesPathsSharesAndQueuesWithoutAMap)
{
    // COM numbers count from 1 and ttyS from 0, so COM10 is ttyS9 and COM0 has no device. A share
    // splits into host and queue, keeping the case typed, while the station name is upper-cased
    // except for paths.
    const Case cases[] = {
        {"COM1", PortKind::Serial, "/dev/ttyS0", "COM1"},
        {"com3", PortKind::Serial, "/dev/ttyS2", "COM3"},
        {"  COM10 ", PortKind::Serial, "/dev/ttyS9", "COM10"},
        {"\\\\.\\COM4", PortKind::Serial, "/dev/ttyS3", "COM4"},
        {"COM2:", PortKind::Serial, "/dev/ttyS1", "COM2"},
        {"COM0", PortKind::Invalid, "", "COM0"},
        {"LPT1", PortKind::Device, lptDevice(0), "LPT1"},
        {"lpt2", PortKind::Device, lptDevice(1), "LPT2"},
        {"/dev/ttyUSB0", PortKind::Device, "/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/tmp/Saida/Etiqueta.prn", PortKind::Device, "/tmp/Saida/Etiqueta.prn", "/tmp/Saida/Etiqueta.prn"},
        {"PRN", PortKind::Queue, "", "PRN"},
        {"tsprn", PortKind::Queue, "", "TSPRN"},
        {"\\\\servidor\\Zebra_Exp", PortKind::Queue, "Zebra_Exp", "\\\\SERVIDOR\\ZEBRA_EXP", "servidor"},
        {"\\\\servidor", PortKind::Invalid, "", "\\\\SERVIDOR"},
        {"zebra-expedicao", PortKind::Queue, "zebra-expedicao", "ZEBRA-EXPEDICAO"},
        {"C:\\etiqueta.txt", PortKind::Invalid, "", "C:\\ETIQUETA.TXT"},
        {"fila com espaço", PortKind::Invalid, "", "FILA COM ESPAÇO"},
        {"", PortKind::None, "", ""},
        {"   ", PortKind::None, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const station::ResolvedPort r = resolvePort(QString::fromUtf8(c.name));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.name, c.stationName);
        EXPECT_EQ(r.host, c.host);
        EXPECT_FALSE(r.mapped);
    }
}

TEST_F(PortResolverTest, TheMapFileNamesAnyPortWithoutRegardToCase)
{
    // COM3 appears twice and the first entry wins. BALANCA=COM7 leads on to /dev/ttyS6 yet keeps
    // the name BALANCA. COM5 stays serial though its target is a path that would be a plain device
    // if typed directly.
    writeMap({"# the plant's ports", "COM3=/tmp/x/pty-link", "  com5 = /dev/ttyUSB0  ",
              "; a label printer shared by the office", "LPT2=\\\\servidor\\fila", "Etiqueta=zebra", "BALANCA=COM7",
              "a line without an equals sign", "", "COM3=/dev/ignored-second-entry"});
    const Case cases[] = {
        {"COM3", PortKind::Serial, "/tmp/x/pty-link", "COM3", "", true},
        {"com3", PortKind::Serial, "/tmp/x/pty-link", "COM3", "", true},
        {"\\\\.\\COM3:", PortKind::Serial, "/tmp/x/pty-link", "COM3", "", true},
        {"Com5", PortKind::Serial, "/dev/ttyUSB0", "COM5", "", true},
        {"LPT2", PortKind::Queue, "fila", "LPT2", "servidor", true},
        {"ETIQUETA", PortKind::Queue, "zebra", "ETIQUETA", "", true},
        {"balanca", PortKind::Serial, "/dev/ttyS6", "BALANCA", "", true},
        {"COM4", PortKind::Serial, "/dev/ttyS3", "COM4", "", false},
        {"LPT1", PortKind::Device, lptDevice(0), "LPT1", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const station::ResolvedPort r = resolvePort(QString::fromUtf8(c.name));
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.target, c.target);
        EXPECT_EQ(r.name, c.stationName);
        EXPECT_EQ(r.host, c.host);
        EXPECT_EQ(r.mapped, c.mapped);
    }
}

TEST_F(PortResolverTest, AChangedMapAppliesToTheNextResolution)
{
    // Both writes hit the same file within one process, so contents kept from the first call would
    // show up as /tmp/a.
    writeMap({"COM3=/tmp/a"});
    EXPECT_EQ(resolvePort(QStringLiteral("COM3")).target, QStringLiteral("/tmp/a"));
    writeMap({"COM3=/tmp/b"});
    EXPECT_EQ(resolvePort(QStringLiteral("COM3")).target, QStringLiteral("/tmp/b"));
}

TEST(PortMapPath, EnvironmentElseBesideTheSettingsFile)
{
    {
        ScopedEnv map("STATION_PORTS", QStringLiteral("/etc/estacao/portas.map"));
        EXPECT_EQ(station::portMapPath(), QStringLiteral("/etc/estacao/portas.map"));
    }
    ScopedEnv noMap("STATION_PORTS", QString());
    ScopedEnv settings("STATION_SETTINGS", QStringLiteral("/opt/planta/pesagemabate.ini"));
    EXPECT_EQ(station::portMapPath(), QStringLiteral("/opt/planta/ports.map"));
}

} // namespace
