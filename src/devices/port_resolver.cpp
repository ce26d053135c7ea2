/*
 * Turns a configured port name into the kind and target to open on this machine. resolvePort
 * strips the Windows spelling, looks for a map file entry, and applies the built-in rules to the
 * name itself only when there is none. A mapped target goes through the same rules but is not
 * looked up in the map again, so entries cannot chain or loop. No result is kept between calls:
 * the map is read afresh for each non-empty name.
 */
#include "devices/port_resolver.h"

#include "data/installation_settings.h"
#include "devices/ports_log.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

Q_LOGGING_CATEGORY(lcPorts, "station.devices")

namespace station {

namespace {

// "\\.\COM3" and "COM3:" are Windows spellings of COM3.
QString plainName(const QString& name)
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1String("\\\\.\\")))
        n = n.mid(4);
    // The colon is cut only from a name without a slash, because in a path it may belong to the
    // file name: "LPT1:" becomes LPT1, while "/tmp/a:" stays whole.
    if (n.endsWith(QLatin1Char(':')) && !isDevicePath(n))
        n.chop(1);
    return n;
}

QString stationName(const QString& plain)
{
    return isDevicePath(plain) ? plain : plain.toUpper();
}

// COMn / LPTn: n from 1; 0 when the name is not one of them.
int numbered(const QString& upper, QLatin1String prefix)
{
    // At most three digits, so toInt cannot overflow. COM1000, COM3X and COM0 all give 0, which is
    // why callers test for n >= 1.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!upper.startsWith(prefix))
        return 0;
    const QString rest = upper.mid(prefix.size());
    if (!digits.match(rest).hasMatch())
        return 0;
    return rest.toInt();
}

// What the spooler accepts as a queue name: printable, no blank, '/', '\', '#', '?', quotes.
bool isQueueName(const QString& name)
{
    if (name.isEmpty() || name.size() > 127)
        return false;
    for (const QChar c : name) {
        if (!c.isPrint() || c.isSpace())
            return false;
        if (QStringView(u"/\\#?'\"").contains(c))
            return false;
    }
    return true;
}

ResolvedPort resolveByRules(const QString& plain)
{
    ResolvedPort r;
    r.name = stationName(plain);
    if (plain.isEmpty())
        return r;
    if (isDevicePath(plain)) {
        r.kind = PortKind::Device;
        r.target = plain;
        return r;
    }
    const QString upper = plain.toUpper();
    // A digit right after the prefix commits the name to this rule: COM3X ends as Invalid, while
    // COMPRAS goes on and may be a queue name.
    if (upper.startsWith(QLatin1String("COM")) && upper.size() > 3 && upper.at(3).isDigit()) {
        const int n = numbered(upper, QLatin1String("COM"));
        r.kind = n >= 1 ? PortKind::Serial : PortKind::Invalid;
        // Windows counts ports from 1 and the ttyS devices from 0, so COM3 gives /dev/ttyS2.
        if (n >= 1)
            r.target = QStringLiteral("/dev/ttyS%1").arg(n - 1);
        return r;
    }
    if (upper.startsWith(QLatin1String("LPT")) && upper.size() > 3 && upper.at(3).isDigit()) {
        const int n = numbered(upper, QLatin1String("LPT"));
        if (n < 1) {
            r.kind = PortKind::Invalid;
            return r;
        }
        // A USB printer shows up under usb/; a parallel one is lp itself.
        const QString usb = QStringLiteral("/dev/usb/lp%1").arg(n - 1);
        r.kind = PortKind::Device;
        r.target = QFileInfo::exists(usb) ? usb : QStringLiteral("/dev/lp%1").arg(n - 1);
        return r;
    }
    if (upper == QLatin1String("PRN") || upper == QLatin1String("TSPRN")) {
        r.kind = PortKind::Queue; // the default printer
        return r;
    }
    if (plain.startsWith(QLatin1String("\\\\"))) {
        // \\host\zebra splits into host and zebra. A third part, as in \\host\a\b, or an empty
        // host makes the name Invalid.
        const QStringList parts = plain.mid(2).split(QLatin1Char('\\'));
        if (parts.size() == 2 && !parts[0].isEmpty() && isQueueName(parts[1])) {
            r.kind = PortKind::Queue;
            r.host = parts[0];
            r.target = parts[1];
        } else {
            r.kind = PortKind::Invalid;
        }
        return r;
    }
    if (isQueueName(plain)) {
        r.kind = PortKind::Queue;
        r.target = plain;
        return r;
    }
    r.kind = PortKind::Invalid;
    return r;
}

// The map file's target for a name, or nothing.
std::optional<QString> mappedTarget(const QString& plain)
{
    const QString path = portMapPath();
    QFile file(path);
    // A map that is absent or cannot be opened counts as having no entry, so the built-in rules
    // apply.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString key = stationName(plain);
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        // The first '=' divides the line, so a target may itself contain one. A line that begins
        // with '=' has no name and is skipped as well.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            qCWarning(lcPorts) << "port map" << path << "line" << lineNo << "is not NAME=target; skipped";
            continue;
        }
        const QString name = stationName(plainName(line.left(eq)));
        // The first matching line wins. An empty target comes back as an empty string, not as
        // nullopt, so that resolvePort can tell "COM3=" from a name without an entry.
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

bool isDevicePath(const QString& name)
{
    return name.contains(QLatin1Char('/'));
}

QString portMapPath()
{
    const QString named = qEnvironmentVariable("STATION_PORTS");
    if (!named.isEmpty())
        return named;
    return QFileInfo(installationSettingsPath()).absolutePath() + QStringLiteral("/ports.map");
}

ResolvedPort resolvePort(const QString& name)
{
    const QString plain = plainName(name);
    if (plain.isEmpty())
        return {};
    if (const auto target = mappedTarget(plain)) {
        ResolvedPort r = resolveByRules(plainName(*target));
        // A COM port mapped to a path is still a serial line.
        if (r.kind == PortKind::Device && numbered(plain.toUpper(), QLatin1String("COM")) >= 1)
            r.kind = PortKind::Serial;
        if (r.kind == PortKind::None)
            r.kind = PortKind::Invalid; // mapped to nothing
        // resolveByRules named the result after the target; callers need the name the station
        // asked for.
        r.name = stationName(plain);
        r.mapped = true;
        qCDebug(lcPorts) << "port" << r.name << "mapped to" << r.target;
        return r;
    }
    return resolveByRules(plain);
}

} // namespace station
