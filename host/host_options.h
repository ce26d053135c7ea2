#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Command line of the reference host.
struct HostOptions
{
    QString connection;  // libpq connection string; empty: the PG* environment variables
    QString library;     // path of the station library; empty: beside the host executable
    QString language = QStringLiteral("1");
    QString company = QStringLiteral("1");
    std::vector<std::pair<QString, QString>> params; // further KEY=VALUE connection parameters
    bool modeless = false;
    bool bare = false;   // behave as a host without a Qt application (modal only)
    int quitAfterMs = 0; // close the station's windows after this long (smoke tests)
    bool help = false;
};

// Parses argv (without the program name). Returns the options, or an error line in *error.
std::optional<HostOptions> parseHostOptions(const QStringList& args, QString* error);

QString hostUsage();

// The parameter rows the host writes, in n_value order: LANGUAGE, DEFAULT COMPANY, then --param.
std::vector<std::pair<QString, QString>> hostParameterRows(const HostOptions& options);
