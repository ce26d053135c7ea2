#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal standing in for a serial device (scale, reader): the test holds the master
// side and the station opens the slave side through a symbolic link of the given name.
class PseudoTerminal
{
public:
    explicit PseudoTerminal(QString link);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Writes bytes as the device would send them.
    void send(const QByteArray& bytes) const;
    int master() const { return master_; }
    const QString& link() const { return link_; }

private:
    int master_ = -1;
    int slave_ = -1;
    QString link_;
};
