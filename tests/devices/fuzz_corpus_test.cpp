/*
 * Replays the stored seed files of each fuzz target through that target's run function, where an
 * empty result means the invariants held.
 */
#include "fuzz_entries.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Every seed (and every input a fuzzing run once broke on) stays a regression test.
TEST(FuzzCorpus, EverySeedKeepsItsInvariants)
{
    for (const fuzzing::Target& target : fuzzing::targets) {
        const QDir dir(QStringLiteral(FUZZ_CORPUS_DIR "/") + QLatin1String(target.name));
        const QStringList files = dir.entryList(QDir::Files);
        // A missing or empty folder also lists no files, and the loop below would then pass
        // without testing anything.
        EXPECT_FALSE(files.isEmpty()) << "no seeds for " << target.name;
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray input = f.readAll();
            EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size())), "")
                << target.name << "/" << name.toStdString();
        }
    }
}

} // namespace
