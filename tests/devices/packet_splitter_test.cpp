/*
 * Checks how PacketSplitter cuts a byte stream into packets by optional start and stop marks and a
 * length limit. The table sends each stream through feed in several read sizes and expects the
 * same packets each time, since a packet may arrive split anywhere. The separate tests cover what
 * depends on single add calls: reads without marks, the bound on buffered bytes, and clear.
 */
#include "devices/packet_splitter.h"

#include <gtest/gtest.h>
#include <vector>

using station::PacketSplitter;
using Packets = std::vector<QByteArray>;

namespace {

// Joins the packets of successive add calls in order. The last piece may be shorter, hence the
// min: 10 bytes in chunks of 7 go in as 7 and 3. chunk must be above zero, or a non-empty stream
// would never end.
Packets feed(PacketSplitter& s, const QByteArray& stream, qsizetype chunk)
{
    Packets all;
    for (qsizetype at = 0; at < stream.size(); at += chunk)
        for (const QByteArray& p : s.add(QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at))))
            all.push_back(p);
    return all;
}

struct SplitCase
{
    const char* name;
    QByteArray start;
    QByteArray stop;
    // Longest packet kept, marks included; 0 means no limit. With 6, STX, four digits and ETX just
    // fit, while a fifth digit makes 7 bytes and the whole packet is dropped.
    qsizetype limit;
    QByteArray stream;
    Packets packets;
};

class PacketSplitterTable : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(PacketSplitterTable, SamePacketsHoweverTheStreamIsRead)
{
    const SplitCase c = GetParam();
    // One-byte reads put the two halves of a mark such as "\r\n" into different add calls.
    for (qsizetype chunk : {c.stream.size() > 0 ? c.stream.size() : 1, qsizetype(1), qsizetype(2), qsizetype(7)}) {
        SCOPED_TRACE(chunk);
        // A new splitter for each read size, because a stream may end in an unfinished packet that
        // would otherwise run into the next pass.
        PacketSplitter s(c.start, c.stop, c.limit);
        EXPECT_EQ(feed(s, c.stream, chunk), c.packets);
    }
}

const QByteArray stx(1, '\x02');
const QByteArray etx(1, '\x03');

// Literals are broken after \x02 where a hex digit follows, because a hex escape takes in every
// hex digit after it. Data holding a NUL is given with its length, as it would otherwise end at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, PacketSplitterTable,
    ::testing::Values(
        SplitCase{"start_and_stop_kept_noise_dropped",
                  stx,
                  etx,
                  512,
                  "xx\x02 12\x03yy\x02 13\x03\x02 1",
                  {"\x02 12\x03", "\x02 13\x03"}},
        SplitCase{"a_start_inside_a_packet_does_not_restart_it",
                  stx,
                  etx,
                  512,
                  "\x02"
                  "ab\x02"
                  "cd\x03",
                  {"\x02"
                   "ab\x02"
                   "cd\x03"}},
        SplitCase{"multi_byte_stop_as_the_reader_uses", {}, "\r\n", 512, "123\r\n\r\n456\r", {"123\r\n", "\r\n"}},
        SplitCase{"multi_byte_start", "ST", "\r", 512, "xSxST12\rST", {"ST12\r"}},
        SplitCase{"start_only_ends_before_the_next_start",
                  stx,
                  {},
                  512,
                  "\x02"
                  "12\x02"
                  "34\x02",
                  {"\x02"
                   "12",
                   "\x02"
                   "34"}},
        SplitCase{"packet_at_the_limit_is_kept",
                  stx,
                  etx,
                  6,
                  "\x02"
                  "1234\x03",
                  {"\x02"
                   "1234\x03"}},
        SplitCase{"packet_over_the_limit_is_dropped_whole",
                  stx,
                  etx,
                  6,
                  "\x02"
                  "12345\x03\x02"
                  "1\x03",
                  {"\x02"
                   "1\x03"}},
        SplitCase{"a_start_inside_a_dropped_packet_does_not_begin_one",
                  stx,
                  etx,
                  6,
                  "\x02"
                  "123456\x02"
                  "1\x03\x02"
                  "2\x03",
                  {"\x02"
                   "2\x03"}},
        SplitCase{"no_limit",
                  stx,
                  etx,
                  0,
                  "\x02" + QByteArray(2000, 'a') + "\x03",
                  {"\x02" + QByteArray(2000, 'a') + "\x03"}},
        SplitCase{"bytes_above_ascii_and_nul_are_bytes",
                  QByteArray(1, '\xFF'),
                  QByteArray(1, '\0'),
                  512,
                  QByteArray("\xFF\x01\xB0\0\xFF", 5),
                  {QByteArray("\xFF\x01\xB0\0", 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PacketSplitter, WithoutStartOrStopEveryReadIsAPacket)
{
    PacketSplitter s;
    EXPECT_EQ(s.add("abc"), Packets{"abc"});
    EXPECT_EQ(s.add(""), Packets{});
    EXPECT_EQ(s.add("\x02"
                    "d"),
              Packets{"\x02"
                      "d"});
}

TEST(PacketSplitter, ALineThatNeverStopsHoldsNoMoreThanTheLimit)
{
    PacketSplitter s(stx, etx, 512);
    // Each round adds 51 bytes, so ten rounds hold 510 and the eleventh passes the limit with no
    // stop seen.
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(s.add("\x02" + QByteArray(50, 'x')).empty());
        EXPECT_LE(s.buffered().size(), 512);
    }
    // The stop of the over-long packet ends the skipping; the next frame comes through.
    EXPECT_EQ(s.add("\x03\x02"
                    "E001000\x03"),
              Packets{"\x02"
                      "E001000\x03"});
}

TEST(PacketSplitter, ClearForgetsTheUnfinishedPacket)
{
    PacketSplitter s(stx, etx);
    EXPECT_TRUE(s.add("\x02"
                      "12")
                    .empty());
    s.clear();
    // Without its start this is noise. Had clear kept the old bytes, a packet holding "1234" would
    // come out here.
    EXPECT_TRUE(s.add("34\x03").empty());
    EXPECT_EQ(s.add("\x02"
                    "5\x03"),
              Packets{"\x02"
                      "5\x03"});
}

} // namespace
