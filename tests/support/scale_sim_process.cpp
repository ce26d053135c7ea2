/*
 * Runs a child process and searches its standard output by line prefix. Both search methods add
 * new output to one buffer that is never trimmed, so a later wait can return a line already found.
 */
#include "support/scale_sim_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QList>

ScaleSim::ScaleSim(const QStringList& args, const QString& program)
{
    m_process.setProgram(program);
    m_process.setArguments(args);
    m_process.start();
    m_process.waitForStarted(5000);
}

ScaleSim::~ScaleSim()
{
    m_process.terminate();
    // Asks for a normal exit first and kills only after five seconds without one.
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

int ScaleSim::countLines(const QString& prefix)
{
    m_out += m_process.readAllStandardOutput();
    int n = 0;
    for (const QByteArray& line : m_out.split('\n'))
        n += line.startsWith(prefix.toLatin1()) ? 1 : 0;
    return n;
}

std::optional<QString> ScaleSim::waitLine(const QString& prefix, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (true) {
        m_out += m_process.readAllStandardOutput();
        const QList<QByteArray> lines = m_out.split('\n');
        // The piece after the last newline may be half a line, so it is left out.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].startsWith(prefix.toLatin1()))
                return QString::fromLatin1(lines[i].mid(prefix.size()));
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return std::nullopt;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        m_process.waitForReadyRead(50);
    }
}
