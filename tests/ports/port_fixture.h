#pragma once

#include "qstring_print.h"
#include "support/scripted_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Sets an environment variable for a scope and puts back what was there.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QString& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> previous_;
};

// A pseudo-terminal standing in for a serial device: the test holds the master side (the "scale")
// and a link to the slave side that the station opens by name.
class Pty
{
public:
    explicit Pty(const QString& linkPath);
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    int master() const { return master_; }
    int slave() const { return slave_; }
    const QString& link() const { return link_; }
    // Writes bytes as the device would send them.
    void send(const QByteArray& bytes) const;

private:
    int master_ = -1;
    int slave_ = -1;
    QString link_;
};

// A private folder for one test: the system's temporary folder (so PastaPadrao) and the port map
// point into it; warnings are answered by ScriptedDialogs.
class PortsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString& name) const { return dir->filePath(name); }
    // Writes the port map with these lines.
    void writeMap(const QStringList& lines) const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScopedEnv> tmpdir;
    std::unique_ptr<ScopedEnv> portMap;
    std::unique_ptr<ScriptedDialogs> dialogs;
};
