#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

// The scale simulator as a separate process, as people run it; terminated at the end.
class ScaleSim
{
public:
    explicit ScaleSim(const QStringList& args,
                      const QString& program = QStringLiteral(STATION_BINARY_DIR "/bin/scale-sim"));
    ~ScaleSim();
    ScaleSim(const ScaleSim&) = delete;
    ScaleSim& operator=(const ScaleSim&) = delete;

    // The rest of the first output line starting with prefix, nullopt when none came in time.
    // The event loop keeps running meanwhile, so widgets and ports under test keep reading.
    std::optional<QString> waitLine(const QString& prefix, int timeoutMs = 5000);
    // The same, empty when none came in time.
    QString waitText(const QString& prefix, int timeoutMs = 5000)
    {
        return waitLine(prefix, timeoutMs).value_or(QString());
    }

    // How many output lines so far start with prefix.
    int countLines(const QString& prefix);

    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_out;
};
