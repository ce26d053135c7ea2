/*
 * Opens a connected terminal pair, publishes the slave's path under a fixed link name, and plays
 * the device by writing to the master.
 */
#include "support/pseudo_terminal.h"

#include <QFile>
#include <gtest/gtest.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

PseudoTerminal::PseudoTerminal(QString link) : link_(std::move(link))
{
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Creating a link fails if the name exists, so a leftover is removed first.
    QFile::remove(link_);
    if (!QFile::link(QString::fromLocal8Bit(name), link_))
        throw std::runtime_error("cannot link the pseudo-terminal");
}

PseudoTerminal::~PseudoTerminal()
{
    QFile::remove(link_);
    ::close(slave_);
    ::close(master_);
}

void PseudoTerminal::send(const QByteArray& bytes) const
{
    ASSERT_EQ(::write(master_, bytes.constData(), size_t(bytes.size())), bytes.size());
}
