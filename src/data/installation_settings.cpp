/*
 * Builds the parameters for opening the plant database from an INI file, then lets environment
 * variables override parts of them. The path is picked first, the [Database] keys become a quoted
 * libpq string plus a role and name=value parameters, and the overrides come last so that they
 * win. Nothing here opens a connection.
 */
#include "data/installation_settings.h"

#include "data/datamodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>

namespace station {

namespace {
constexpr char kDefaultRole[] = "vegra_user";

QString hostExecutableFolder()
{
    QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (exe.isEmpty() && QCoreApplication::instance())
        exe = QCoreApplication::applicationFilePath();
    return QFileInfo(exe).absolutePath();
}
} // namespace

QString connectionValue(const QString& key, const QString& value)
{
    QString v = value;
    // Backslashes are doubled first; in the other order the backslash put before a quote would
    // itself be doubled. The value a'b\c becomes 'a\'b\\c'.
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return key + QStringLiteral("='") + v + QLatin1Char('\'');
}

QString installationSettingsPath()
{
    // A path named here is returned even if no such file exists; the other places are then not
    // tried.
    const QString named = qEnvironmentVariable("STATION_SETTINGS");
    if (!named.isEmpty())
        return named;
    const QString beside = hostExecutableFolder() + QStringLiteral("/pesagemabate.ini");
    if (QFileInfo::exists(beside))
        return beside;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/PesagemAbate/pesagemabate.ini");
}

InstallationSettings readInstallationSettings()
{
    InstallationSettings s;
    const QString path = installationSettingsPath();
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database"));

    QStringList parts;
    const struct
    {
        const char* setting;
        const char* libpqKey;
    } keys[] = {{"Host", "host"}, {"Port", "port"}, {"Name", "dbname"}, {"User", "user"}, {"Password", "password"}};
    for (const auto& k : keys) {
        // Blank settings are left out, so libpq applies its own defaults for them.
        const QString value = ini.value(QLatin1String(k.setting)).toString().trimmed();
        if (!value.isEmpty())
            parts << connectionValue(QLatin1String(k.libpqKey), value);
    }
    s.connectionString = parts.join(QLatin1Char(' '));
    // The default stands in for a missing key; a present but empty Role= stays empty.
    s.role = ini.value(QStringLiteral("Role"), QString::fromLatin1(kDefaultRole)).toString().trimmed();
    if (ini.contains(QStringLiteral("RolePassword")))
        qCInfo(lcDataModule) << "RolePassword in" << path << "is ignored: PostgreSQL's SET ROLE takes no password";
    s.params << QStringLiteral("DEFAULT COMPANY=") +
                    ini.value(QStringLiteral("DefaultCompany"), 1).toString().trimmed();
    if (ini.contains(QStringLiteral("Language")))
        s.params << QStringLiteral("LANGUAGE=") + ini.value(QStringLiteral("Language")).toString().trimmed();
    s.source = QFileInfo::exists(path) ? path : QString();

    // Replaces the string as a whole, without merging; params still come from the file or the
    // defaults.
    const QString conninfo = qEnvironmentVariable("STATION_DB_CONNINFO");
    if (!conninfo.isEmpty()) {
        s.connectionString = conninfo;
        s.source = QStringLiteral("STATION_DB_CONNINFO");
    }
    // Tested for being set, not for being non-empty, so an empty variable clears the role.
    if (qEnvironmentVariableIsSet("STATION_DB_ROLE"))
        s.role = qEnvironmentVariable("STATION_DB_ROLE").trimmed();
    return s;
}

} // namespace station
