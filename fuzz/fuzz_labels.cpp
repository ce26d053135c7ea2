#include "fuzz_entries.h"
#include "labels/zpl_preview.h"

#include <QGuiApplication>

namespace fuzzing {

namespace {

// The preview draws text through Qt's font machinery, which needs an application; the replay test
// has one already.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

} // namespace

std::string zplPreview(const uint8_t* data, size_t size)
{
    ensureApplication();
    const QByteArray zpl(reinterpret_cast<const char*>(data), qsizetype(size));
    // No deadline: the same input must give the same dots, however slow the run.
    const station::ZplPreview first = station::previewZpl(zpl, 203, {50, 30}, QDeadlineTimer::Forever);
    const QImage& image = first.image;
    if (image.isNull() || image.width() > station::previewMaxWidth || image.height() > station::previewMaxHeight)
        return "no image, or one beyond the largest label";
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] != qRgb(0, 0, 0) && line[x] != qRgb(255, 255, 255))
                return "a dot neither black nor white";
    }
    const station::ZplPreview second = station::previewZpl(zpl, 203, {50, 30}, QDeadlineTimer::Forever);
    if (second.image != image || second.warnings != first.warnings)
        return "one input drawn twice differs";
    return {};
}

} // namespace fuzzing
