/*
 * Runs the label-preview program as a child process and checks its exit code, its error output and
 * the image it writes. The tests hand arguments and standard input to one helper and judge the
 * ToolRun it returns. Output paths lie in a temporary directory owned by the test, so nothing
 * outlives it.
 */
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kTool = QStringLiteral(STATION_BINARY_DIR "/bin/label-preview");

struct ToolRun
{
    // Is -1 when the program never starts or crashes, which matches none of the codes 0, 1 and 2
    // expected below.
    int exitCode = -1;
    QString errors;
};

ToolRun run(const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(kTool, args);
    if (!p.waitForStarted())
        return {};
    p.write(input);
    // Closing the channel gives the child its end of file; a program reading input to the end
    // would otherwise wait for more.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(LabelPreviewTool, DrawsStandardInputAndNamesWhatItSkipped)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("label.png"));
    const ToolRun r = run({QStringLiteral("--dpi"), QStringLiteral("300"), QStringLiteral("--size"),
                           QStringLiteral("50x25mm"), QStringLiteral("-"), out},
                          "^XA^FO10,10^GB100,50,50^FS^ZZ^XZ");
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QLatin1String("warning: ^ZZ not supported"))) << r.errors.toStdString();
    const QImage image(out);
    // 50 mm at 300 dpi is 50 * 300 / 25.4 = 590.55 dots, rounded to 591; 25 mm is 295.28, rounded
    // to 295.
    ASSERT_EQ(image.size(), QSize(591, 295));
    // The box starts at 10,10 and is 100 by 50, so its last black dot is 109,59.
    EXPECT_EQ(qGray(image.pixel(10, 10)), 0);
    EXPECT_EQ(qGray(image.pixel(109, 59)), 0);
    EXPECT_EQ(qGray(image.pixel(110, 60)), 255);
}

TEST(LabelPreviewTool, RefusesWhatItCannotUse)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("label.png"));
    struct Case
    {
        QStringList args;
        int exitCode;
        const char* says;
    };
    // Exit code 2 goes with wrong arguments, 1 with files that cannot be read or written; a
    // directory given as input counts as unreadable.
    const Case cases[] = {
        {{dir.filePath(QStringLiteral("missing.zpl")), out}, 1, "cannot read"},
        {{dir.path(), out}, 1, "cannot read"},
        {{QStringLiteral("--size"), QStringLiteral("100mm"), QStringLiteral("-"), out}, 2, "--size"},
        {{QStringLiteral("--dpi"), QStringLiteral("0"), QStringLiteral("-"), out}, 2, "--dpi"},
        {{QStringLiteral("-")}, 2, "usage"},
        {{QStringLiteral("-"), dir.filePath(QStringLiteral("no/such/folder.png"))}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.args, "^XA^XZ");
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.errors.contains(QLatin1String(c.says))) << r.errors.toStdString();
    }
}

} // namespace
