#pragma once

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

// The project folder: STATION_SOURCE_DIR, or found upwards from the program's path.
QString sourceDir(const char* argv0);
// Runs a program to its end; throws when it fails.
void run(const QString& program, const QStringList& args);
// One statement on the server's postgres database.
void onServer(const QString& statement);

// The demo plant alone ("empty") and a copy with a history before it ("year"), made on the server the
// PG* variables point at. Settings read from the environment, under a prefix (LOTLIST, SUMMARIES, ...):
//   <prefix>_DAYS (365), <prefix>_HEADS (1500)   the history
//   <prefix>_KEEP=1                              keep the two databases afterwards
struct Plant
{
    // label heads the progress lines, program the errors; dbPrefix names the databases, made unique
    // by the process id.
    Plant(const char* argv0, const char* envPrefix, const char* dbPrefix, const char* label, const char* program);

    // scripts/load-db --demo, then tools/plant-history on a copy; ANALYZE; throws on failure.
    void build() const;
    // Drops both databases unless kept; failures are reported, not thrown.
    void drop() const;

    QString root;
    QString days;
    QString heads;
    QString empty;
    QString year;
    bool keep = false;
    const char* label;
    const char* program;
};

// Keeps each benchmark's time per iteration (the median when repeated).
class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    std::map<std::string, double> timesMs;

private:
    std::set<std::string> medians;
};

} // namespace bench
