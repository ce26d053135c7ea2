#pragma once

#include <QString>
#include <QStringList>

namespace station {

// How the station reaches the plant database when it opens the connection itself (the host did not
// hand one over). Nothing of it is built into the library: it comes from the environment or from
// the installation's settings file.
//
// The settings file is the one named by the environment variable STATION_SETTINGS, else
// "pesagemabate.ini" beside the host's executable, else "PesagemAbate/pesagemabate.ini" in the
// user's configuration folder (~/.config). Its section [Database]:
//
//   Host=dbserver          server name or address (a unix-socket folder also works)
//   Port=5432
//   Name=plant             database name
//   User=station1
//   Password=...           better left out: libpq reads ~/.pgpass and PGPASSWORD by itself
//   Role=vegra_user        the role taken after connecting (SET ROLE); empty = none
//   DefaultCompany=1       the connection parameter DEFAULT COMPANY
//   Language=1             the connection parameter LANGUAGE
//
// The environment variable STATION_DB_CONNINFO, a libpq connection string, replaces Host, Port,
// Name, User and Password; STATION_DB_ROLE replaces Role. A role password has no use: PostgreSQL's
// SET ROLE takes none (membership of the role is the right), so a RolePassword key is ignored.
struct InstallationSettings
{
    QString connectionString; // for libpq; may hold a password, never log it
    QString role;
    QStringList params; // name=value: DEFAULT COMPANY, LANGUAGE
    QString source;     // where the settings came from, for messages
};

QString installationSettingsPath();
InstallationSettings readInstallationSettings();

// key='value' for a libpq connection string.
QString connectionValue(const QString& key, const QString& value);

} // namespace station
