/*
 * Turns the command line into a HostOptions, and those options into the key and value rows the
 * host hands to the station. Parsing comes first: main connects, writes the rows and loads the
 * library only with options that parsed. The first bad argument ends the parse with an error text
 * and no options, so a caller never gets a half-filled set.
 */
#include "host_options.h"

QString hostUsage()
{
    return QStringLiteral(
        "usage: pesagem-host [--db CONNINFO] [--library PATH] [--language N] [--company N]\n"
        "                    [--param KEY=VALUE]... [--modeless | --bare] [--quit-after SECONDS]\n"
        "Loads the carcass-weighing station library and shows the slaughter-lot list.\n"
        "  --db          libpq connection string (default: the PG* environment variables)\n"
        "  --library     the station library (default: libpesagemabate.so beside this program)\n"
        "  --language    1 Portuguese, 2 Spanish, 3 English (default 1)\n"
        "  --company     the company the station works for (default 1)\n"
        "  --param       a further connection parameter handed to the station\n"
        "  --modeless    show the list modeless and run the event loop until it closes\n"
        "  --bare        act as a host without a Qt application (the library makes its own)\n"
        "  --quit-after  close the station's windows after this many seconds\n");
}

// Options not given keep the defaults of HostOptions. A repeated option takes its last value,
// while --param adds up. The error pointer must not be null, as failures write through it.
std::optional<HostOptions> parseHostOptions(const QStringList& args, QString* error)
{
    HostOptions o;
    auto value = [&](int& i, const QString& flag) -> std::optional<QString> {
        if (i + 1 >= args.size()) {
            *error = QStringLiteral("%1 needs a value").arg(flag);
            return std::nullopt;
        }
        // Moves the loop's own index past the value: with --db at 0, the value is read at 1 and
        // the loop goes on at 2. A value that starts with dashes is taken too.
        return args.at(++i);
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Parsing goes on, so a bad argument after --help still fails.
            o.help = true;
        } else if (a == QLatin1String("--modeless")) {
            o.modeless = true;
        } else if (a == QLatin1String("--bare")) {
            o.bare = true;
        } else if (a == QLatin1String("--db") || a == QLatin1String("--library") ||
                   a == QLatin1String("--language") || a == QLatin1String("--company") ||
                   a == QLatin1String("--param") || a == QLatin1String("--quit-after")) {
            const auto v = value(i, a);
            if (!v)
                return std::nullopt;
            if (a == QLatin1String("--db")) {
                o.connection = *v;
            } else if (a == QLatin1String("--library")) {
                o.library = *v;
            } else if (a == QLatin1String("--language")) {
                o.language = *v;
            } else if (a == QLatin1String("--company")) {
                o.company = *v;
            } else if (a == QLatin1String("--param")) {
                const int eq = v->indexOf(QLatin1Char('='));
                // Only the first equals sign splits: A=b=c gives key A and value b=c, and A= gives
                // an empty value. No sign (-1) or an empty key (0) is refused.
                if (eq <= 0) {
                    *error = QStringLiteral("--param needs KEY=VALUE, got \"%1\"").arg(*v);
                    return std::nullopt;
                }
                o.params.emplace_back(v->left(eq), v->mid(eq + 1));
            } else {
                bool ok = false;
                const double seconds = v->toDouble(&ok);
                if (!ok || seconds <= 0) {
                    *error = QStringLiteral("--quit-after needs a number of seconds, got \"%1\"").arg(*v);
                    return std::nullopt;
                }
                o.quitAfterMs = int(seconds * 1000);
            }
        } else {
            *error = QStringLiteral("unknown argument \"%1\" (see --help)").arg(a);
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (o.modeless && o.bare) {
        *error = QStringLiteral("--modeless needs the host's Qt event loop: it cannot go with --bare");
        return std::nullopt;
    }
    return o;
}

std::vector<std::pair<QString, QString>> hostParameterRows(const HostOptions& o)
{
    std::vector<std::pair<QString, QString>> rows;
    rows.emplace_back(QStringLiteral("LANGUAGE"), o.language);
    rows.emplace_back(QStringLiteral("DEFAULT COMPANY"), o.company);
    // Not merged with the rows above: --param LANGUAGE=2 adds a third row and leaves the first as
    // it is.
    for (const auto& p : o.params)
        rows.push_back(p);
    return rows;
}
