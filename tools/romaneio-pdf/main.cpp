// romaneio-pdf: a lot's weighing report (romaneio) as a PDF, layout A (A4 pages) or J (the
// dot-matrix grid), read from the plant database, to keep or mail without the weighing screen.
#include "data/data_base.h"
#include "data/database.h"
#include "data/errors.h"
#include "reports/romaneio_paginas.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// stderr keeps the messages apart from the PDF, whose path is the last argument.
void complain(const QString& line)
{
    std::fputs(qPrintable(QStringLiteral("romaneio-pdf: ") + line + QLatin1Char('\n')), stderr);
}

// Returns the exit code as well as printing, so that main can end with `return usage()`. A bad
// command line gives 2, a db::Error while opening or drawing gives 1.
int usage()
{
    std::fputs("usage: romaneio-pdf [--layout A|J] [--terminal NAME] [--db CONNINFO] LOT_ID output.pdf\n"
               "  --layout A|J     page report (A, default) or dot-matrix grid (J)\n"
               "  --terminal NAME  station whose half-weighed carcasses show (layout A)\n"
               "  --db CONNINFO    libpq connection string (default: the PG* environment)\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so QT_QPA_PLATFORM has to be set before
    // it. A value already in the environment is kept.
    QGuiApplication app(argc, argv);

    QChar layout = QLatin1Char('A');
    QString terminal, conninfo;
    QStringList rest;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return usage();
        if (a == QLatin1String("--layout") || a == QLatin1String("--terminal") || a == QLatin1String("--db")) {
            if (i + 1 == args.size())
                return usage();
            // Taking the value moves i past it, so a value that itself looks like an option is
            // still read as the value.
            const QString value = args[++i];
            if (a == QLatin1String("--layout")) {
                if (value.compare(QLatin1String("A"), Qt::CaseInsensitive) != 0 &&
                    value.compare(QLatin1String("J"), Qt::CaseInsensitive) != 0) {
                    complain(QStringLiteral("--layout is A or J, not %1").arg(value));
                    return 2;
                }
                // The check above leaves one letter, so at(0) exists; "j" goes on as J.
                layout = value.at(0).toUpper();
            } else if (a == QLatin1String("--terminal")) {
                terminal = value;
            } else {
                conninfo = value;
            }
            continue;
        }
        // An unknown option lands here too, and the count below then turns it down: `--foo 12
        // out.pdf` gives three words and ends in usage.
        rest << a;
    }
    if (rest.size() != 2)
        return usage();
    bool ok = false;
    // The whole word must be a number: "12a" clears ok, and 0 or a negative id is refused with it.
    const long long lote = rest[0].toLongLong(&ok);
    if (!ok || lote <= 0) {
        complain(QStringLiteral("the lot is its id (a positive number), not %1").arg(rest[0]));
        return 2;
    }

    try {
        db::Database base;
        base.open(conninfo);
        setData_Base(&base);
        reports::gravaPdfRomaneio(lote, layout, terminal, rest[1]);
        // Cleared while base still exists, so the registered pointer does not outlive the object
        // it points to.
        setData_Base(nullptr);
    } catch (const db::Error& e) {
        // base is already destroyed here, because unwinding leaves the try block first. Clearing
        // also suits an error from open, when nothing had been registered yet.
        setData_Base(nullptr);
        complain(e.message());
        return 1;
    }
    return 0;
}
