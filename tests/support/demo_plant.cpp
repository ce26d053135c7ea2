/*
 * Runs the demo scripts one by one in name order, stopping at the first that cannot be opened.
 */
#include "support/demo_plant.h"

#include "data/database.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

void loadDemoPlant(db::Database& database)
{
    const QDir demo(QStringLiteral(STATION_SOURCE_DIR "/db/demo"));
    const QStringList files = demo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    // Without this check an empty folder would pass as a loaded plant.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        QFile file(demo.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        database.execScript(QString::fromUtf8(file.readAll()));
    }
}
