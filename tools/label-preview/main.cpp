// label-preview: the ZPL of a label drawn as a PNG, one pixel per printer dot, to look at a label
// without a printer.
#include "labels/zpl_preview.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>

namespace {

// Everything goes to stderr, warnings included; stdout stays unused.
void complain(const QString& line)
{
    std::fputs(qPrintable(QStringLiteral("label-preview: ") + line + QLatin1Char('\n')), stderr);
}

// Returns 2, the exit code for a bad command line, so callers can write "return usage()"; failures
// to read or write give 1.
int usage()
{
    std::fputs("usage: label-preview [--dpi N] [--size WxHmm] input.zpl|- output.png\n"
               "  --dpi N       printer resolution in dots per inch (default 203)\n"
               "  --size WxHmm  label size when the ZPL sets no ^PW/^LL (default 100x60mm)\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable has to be set before this constructor, which picks the platform
    // plugin. It also removes Qt's own options from the arguments read below.
    QGuiApplication app(argc, argv);

    int dpi = 203;
    QSizeF size(100, 60);
    QStringList files;
    const QStringList args = app.arguments().mid(1);
    // Walks by index because an option takes the argument after it as its value.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return usage();
        if (a == QLatin1String("--dpi") || a == QLatin1String("--size")) {
            if (i + 1 == args.size())
                return usage();
            const QString value = args[++i];
            if (a == QLatin1String("--dpi")) {
                bool ok = false;
                // toInt gives 0 on failure, and ok tells that apart from a typed number.
                dpi = value.toInt(&ok);
                if (!ok || dpi < 50 || dpi > 1200) {
                    complain(QStringLiteral("--dpi wants a number from 50 to 1200, not %1").arg(value));
                    return 2;
                }
            } else {
                // "62.5x40" and "62.5x40mm" both give 62.5 and 40; a sign, a space or a missing
                // side does not match.
                static const QRegularExpression form(QStringLiteral("^(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)(?:mm)?$"));
                const QRegularExpressionMatch m = form.match(value);
                // The pattern lets "0x60" through, so zero is refused here, as is a side above
                // 2000 mm.
                if (!m.hasMatch() || m.captured(1).toDouble() <= 0 || m.captured(2).toDouble() <= 0 ||
                    m.captured(1).toDouble() > 2000 || m.captured(2).toDouble() > 2000) {
                    complain(QStringLiteral("--size wants WIDTHxHEIGHTmm, as 100x60mm, not %1").arg(value));
                    return 2;
                }
                size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            }
            continue;
        }
        // Only a double dash marks an unknown option: a lone "-" must pass through as a file name,
        // meaning standard input.
        if (a.startsWith(QLatin1String("--")))
            return usage();
        files << a;
    }
    if (files.size() != 2)
        return usage();

    QFile in;
    // The comma expression sets the name first and yields the result of open.
    const bool opened = files[0] == QLatin1String("-") ? in.open(stdin, QIODevice::ReadOnly)
                                                       : (in.setFileName(files[0]), in.open(QIODevice::ReadOnly));
    if (!opened) {
        complain(QStringLiteral("cannot read %1: %2").arg(files[0], in.errorString()));
        return 1;
    }
    const QByteArray zpl = in.readAll();
    // readAll has no failure result: it returns the bytes it got, so a broken read shows only in
    // error().
    if (in.error() != QFileDevice::NoError) {
        complain(QStringLiteral("cannot read %1: %2").arg(files[0], in.errorString()));
        return 1;
    }

    // Warnings are printed but do not stop the run or change the exit code.
    const station::ZplPreview preview = station::previewZpl(zpl, dpi, size);
    for (const QString& w : preview.warnings)
        complain(QStringLiteral("warning: ") + w);
    // A label is black and white: a 1-bit PNG is small and holds every dot.
    if (!preview.image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither).save(files[1], "PNG")) {
        // save also returns false for a null image, so a preview with no picture ends here too.
        complain(QStringLiteral("cannot write %1").arg(files[1]));
        return 1;
    }
    return 0;
}
