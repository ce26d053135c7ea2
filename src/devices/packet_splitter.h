#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace station {

// Cuts a serial byte stream into packets the way the port's packet component does: a packet starts
// with the start string and ends with the stop string, both kept in the packet. Bytes before a start
// string are dropped. Without a stop string a packet ends where the next start string begins;
// without either every chunk read is a packet as it came.
//
// A packet longer than the buffer limit is dropped whole (the bytes up to its stop string, or up to
// the next start string when there is no stop string), so a line that never sends its stop string
// cannot grow the buffer. The packets found do not depend on how the stream was chunked.
class PacketSplitter
{
public:
    static constexpr qsizetype defaultBufferLimit = 512;

    explicit PacketSplitter(QByteArray startString = {}, QByteArray stopString = {},
                            qsizetype bufferLimit = defaultBufferLimit);

    // Changing a string or the limit drops what is held of an unfinished packet.
    void setStartString(const QByteArray& start);
    void setStopString(const QByteArray& stop);
    // 0 = no limit.
    void setBufferLimit(qsizetype limit);
    QByteArray startString() const { return m_start; }
    QByteArray stopString() const { return m_stop; }
    qsizetype bufferLimit() const { return m_limit; }

    // Feeds the next bytes read and returns the packets they complete, in order.
    std::vector<QByteArray> add(QByteArrayView chunk);
    // Forgets any unfinished packet (the port's buffers were cleared).
    void clear();
    // What is held: an unfinished packet, or the tail that may begin a start or stop string.
    QByteArray buffered() const { return m_buffer; }

private:
    enum class State
    {
        SeekingStart, // dropping bytes until a start string
        InPacket,     // m_buffer begins with a packet's first byte
        Skipping,     // dropping an over-long packet until its end
    };

    bool step(std::vector<QByteArray>& packets);
    void emitOrDrop(qsizetype length, std::vector<QByteArray>& packets);

    QByteArray m_start;
    QByteArray m_stop;
    qsizetype m_limit;
    QByteArray m_buffer;
    State m_state = State::SeekingStart;
};

} // namespace station
