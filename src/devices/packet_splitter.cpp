/*
 * Cuts a byte stream into packets with a small state machine. add() appends the bytes read to
 * m_buffer and calls step() until it asks for more; a step that finds a boundary trims the buffer
 * there and changes state. Buffer and state outlive the call, so a packet may arrive in pieces.
 * The setters clear both, because held bytes were judged by the old strings or limit.
 */
#include "devices/packet_splitter.h"

#include <algorithm>

namespace station {

PacketSplitter::PacketSplitter(QByteArray startString, QByteArray stopString, qsizetype bufferLimit)
    : m_start(std::move(startString)), m_stop(std::move(stopString)), m_limit(std::max<qsizetype>(bufferLimit, 0))
{}

void PacketSplitter::setStartString(const QByteArray& start)
{
    m_start = start;
    clear();
}

void PacketSplitter::setStopString(const QByteArray& stop)
{
    m_stop = stop;
    clear();
}

void PacketSplitter::setBufferLimit(qsizetype limit)
{
    m_limit = std::max<qsizetype>(limit, 0);
    clear();
}

void PacketSplitter::clear()
{
    m_buffer.clear();
    m_state = State::SeekingStart;
}

std::vector<QByteArray> PacketSplitter::add(QByteArrayView chunk)
{
    std::vector<QByteArray> packets;
    // With neither string there is no boundary to look for, and the limit is not applied.
    // Returning here also means step() always has a non-empty end string.
    if (m_start.isEmpty() && m_stop.isEmpty()) {
        if (!chunk.isEmpty())
            packets.push_back(chunk.toByteArray());
        return packets;
    }
    m_buffer.append(chunk.data(), chunk.size());
    while (step(packets)) {
    }
    return packets;
}

void PacketSplitter::emitOrDrop(qsizetype length, std::vector<QByteArray>& packets)
{
    if (m_limit == 0 || length <= m_limit)
        packets.push_back(m_buffer.left(length));
    m_buffer.remove(0, length);
}

// One move of the state machine; false when it needs more bytes.
bool PacketSplitter::step(std::vector<QByteArray>& packets)
{
    // What ends a packet: its stop string, or else the next packet's start string (not consumed).
    const QByteArray& end = m_stop.isEmpty() ? m_start : m_stop;
    const bool endIsConsumed = !m_stop.isEmpty();

    switch (m_state) {
    case State::SeekingStart: {
        const qsizetype at = m_start.isEmpty() ? 0 : m_buffer.indexOf(m_start);
        if (at < 0) {
            // Keep what may be the beginning of a start string split across reads.
            m_buffer = m_buffer.right(std::min(m_buffer.size(), m_start.size() - 1));
            return false;
        }
        m_buffer.remove(0, at);
        m_state = State::InPacket;
        return true;
    }
    case State::InPacket: {
        // The search begins past the start string, or a packet that ends at the next start string
        // would match its own.
        const qsizetype from = m_start.size();
        const qsizetype at = m_buffer.indexOf(end, from);
        if (at >= 0) {
            emitOrDrop(endIsConsumed ? at + end.size() : at, packets);
            m_state = State::SeekingStart;
            return true;
        }
        // The packet's shortest possible length, were its end to come in the next bytes.
        const qsizetype earliestEnd = std::max(from, m_buffer.size() - end.size() + 1);
        // With no start string, stop CR LF and limit 512: 511 bytes held give 510 + 2 = 512 and
        // wait; 512 bytes give 513 and are skipped.
        const qsizetype shortest = earliestEnd + (endIsConsumed ? end.size() : 0);
        if (m_limit == 0 || shortest <= m_limit)
            return false;
        // Keeps a possible first part of the end string, but no bytes of the start string, which
        // could help form a false end.
        m_buffer = m_buffer.right(std::min(end.size() - 1, m_buffer.size() - from));
        m_state = State::Skipping;
        return true;
    }
    case State::Skipping: {
        const qsizetype at = m_buffer.indexOf(end);
        if (at < 0) {
            m_buffer = m_buffer.right(std::min(m_buffer.size(), end.size() - 1));
            return false;
        }
        m_buffer.remove(0, endIsConsumed ? at + end.size() : at);
        m_state = State::SeekingStart;
        return true;
    }
    }
    return false;
}

} // namespace station
