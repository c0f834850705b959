// The packet parser and the fixed-layout predicate on the bytes of single packets.
#include "conversion/AsfPackets.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/ByteWriter.h"
#include "tests/support/NamedCase.h"

#include <functional>
#include <gtest/gtest.h>

namespace tavolin {
namespace {

using test::AsfFixture;
using test::AsfLengthTypes;
using test::AsfPacket;
using test::BlockBytes;
using test::ByteVector;
using test::Part;
using test::Whole;

// What a test expects of one payload.
struct Payload {
    std::uint8_t stream;
    std::uint32_t object;
    std::uint32_t offset;
    std::uint32_t objectSize;
    ByteVector data;

    bool operator==(const Payload&) const = default;
};

void PrintTo(const Payload& p, std::ostream* os)
{
    *os << "stream " << int{p.stream} << " object " << p.object << " offset " << p.offset << " of " << p.objectSize
        << ", " << p.data.size() << " bytes";
}

Payload Seen(const PayloadView& v) { return {v.Stream, v.Object, v.Offset, v.ObjectSize, {v.Data.begin(), v.Data.end()}}; }

Payload Expected(const test::AsfPayload& p) { return {p.stream, p.object, p.offset, p.objectSize, p.data}; }

// The bytes of packet i of what the fixture builds, cut to n bytes when given.
ByteVector PacketBytes(const AsfFixture& f, std::size_t i, std::size_t n = SIZE_MAX)
{
    const ByteVector all = f.Build();
    const auto at = static_cast<std::ptrdiff_t>(f.PacketAt(i));
    return ByteVector(all.begin() + at, all.begin() + at + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n, f.packetSize)));
}

ParsedPacket Parse(const ByteVector& bytes, std::uint32_t packetSize)
{
    ParsedPacket packet;
    ParsePacket(bytes, packetSize, packet);
    return packet;
}

std::vector<Payload> SeenPayloads(const ParsedPacket& packet)
{
    std::vector<Payload> seen;
    for (const PayloadView& v : packet.Payloads)
        seen.push_back(Seen(v));
    return seen;
}

AsfPacket Multiple(std::vector<test::AsfPayload> payloads) { return AsfPacket{std::move(payloads), true, std::nullopt}; }
AsfPacket Single(test::AsfPayload payload) { return AsfPacket{{std::move(payload)}, false, std::nullopt}; }

// ---- Every length type of the packet fields -------------------------------------

struct LengthTypeCase : test::NamedCase {
    AsfLengthTypes types;
};

class LengthTypeTest : public testing::TestWithParam<LengthTypeCase> {};

TEST_P(LengthTypeTest, ReadsEveryPayload)
{
    const ByteVector c0 = BlockBytes(0, 40), c1 = BlockBytes(1, 40), c2 = BlockBytes(2, 40), c3 = BlockBytes(3, 40);
    AsfFixture f;
    f.packets = {Multiple({Whole(1, 0, c0), Part(1, 1, c1, 0, 15)}), Single(Part(1, 1, c1, 15, 25)),
                 Multiple({Whole(1, 2, c2), Whole(1, 3, c3)})};
    f.types = GetParam().types;
    f.packetSize = 250;
    for (std::size_t i = 0; i < f.packets.size(); ++i) {
        const ByteVector bytes = PacketBytes(f, i);  // the views point into it
        const ParsedPacket packet = Parse(bytes, f.packetSize);
        EXPECT_FALSE(packet.Damaged) << "packet " << i;
        std::vector<Payload> expected;
        for (const test::AsfPayload& p : f.packets[i].payloads) {
            expected.push_back(Expected(p));
            if (f.types.object == 0)
                expected.back().object = 0;  // an absent field reads as 0
        }
        EXPECT_EQ(SeenPayloads(packet), expected) << "packet " << i;
    }
}

LengthTypeCase Types(const char* name, std::uint8_t packetLength, std::uint8_t sequence, std::uint8_t padding,
                     std::uint8_t object, std::uint8_t offset, std::uint8_t replicated, std::uint8_t payloadLength,
                     std::uint8_t errorCorrectionBytes)
{
    return {name, {packetLength, sequence, padding, object, offset, replicated, payloadLength, errorCorrectionBytes}};
}

// Each length type 0 to 3 of every field appears in some row. Columns: packet length,
// sequence, padding, object number, offset, replicated data length, payload length,
// then the bytes of error correction data.
INSTANTIATE_TEST_SUITE_P(Fixtures, LengthTypeTest, testing::Values(
    Types("AsEncodersWriteThem", 0, 0, 2, 1, 3, 1, 2, 2),
    Types("ByteFieldsNoPadding", 1, 1, 0, 0, 1, 2, 1, 0),  // the packet length ends the packet
    Types("WordFields", 2, 2, 1, 2, 2, 3, 3, 5),
    Types("DwordFields", 3, 3, 3, 3, 3, 1, 2, 0)),
    test::CaseName);

// ---- Damaged packets ---------------------------------------------------------------

const ByteVector b0 = BlockBytes(0, 100), b1 = BlockBytes(1, 100);

// The default fixture's packet of two payloads: error correction in bytes 0 to 2, the
// length types at 3, padding at 5, the payload count at 13, then 17-byte payload heads
// with the length in their last two bytes; the payloads' data at 31 and 148.
AsfFixture TwoPayloads()
{
    AsfFixture f;
    f.packets = {Multiple({Whole(1, 0, b0), Whole(1, 1, b1)})};
    return f;
}

struct DamageCase : test::NamedCase {
    std::function<void(test::ByteWriter&)> bend;
    std::size_t kept;  // payloads read before the damage
    std::size_t bytes = SIZE_MAX;  // the packet cut to this many bytes
};

class DamagedPacketTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPacketTest, KeepsThePayloadsBeforeTheDamage)
{
    const DamageCase& c = GetParam();
    const AsfFixture f = TwoPayloads();
    test::ByteWriter w;
    const ByteVector bytes = PacketBytes(f, 0, c.bytes);
    w.PutBytes(0, bytes.data(), bytes.size());
    if (c.bend)
        c.bend(w);
    const ParsedPacket packet = Parse(w.Bytes(), f.packetSize);
    EXPECT_TRUE(packet.Damaged);
    const std::vector<Payload> all = {Expected(f.packets[0].payloads[0]), Expected(f.packets[0].payloads[1])};
    EXPECT_EQ(SeenPayloads(packet), std::vector<Payload>(all.begin(), all.begin() + c.kept));
}

INSTANTIATE_TEST_SUITE_P(Spans, DamagedPacketTest, testing::Values(
    DamageCase{"NoBytes", {}, 0, 0},
    DamageCase{"CutInsideTheHead", {}, 0, 10},
    DamageCase{"ErrorCorrectionOfAnotherKind", [](test::ByteWriter& w) { w.Put8(0, 0x92); }, 0},
    DamageCase{"PaddingLongerThanThePacket", [](test::ByteWriter& w) { w.Put16(5, 600); }, 0},
    DamageCase{"PacketLengthPastThePacketSize",
               [](test::ByteWriter& w) { w.Put8(3, 0x51).Put8(5, 0x59).Put8(6, 0x02); }, 0},  // a word of 601 before padding
    DamageCase{"NoPayloadLengthType", [](test::ByteWriter& w) { w.Put8(13, 0x02); }, 0},
    DamageCase{"SecondPayloadRunningPastThePacket", [](test::ByteWriter& w) { w.Put16(146, 0xFFFF); }, 1},
    DamageCase{"CutInsideTheSecondPayload", {}, 1, 200}),
    test::CaseName);

// ---- The fixed layout ---------------------------------------------------------------

// With a one-byte padding length, a single payload's data is 27 bytes in.
AsfLengthTypes SinglePayloadAt27()
{
    AsfLengthTypes types;
    types.padding = 1;
    return types;
}

// Byte-long offsets and payload lengths put the first payload's data 27 bytes in.
AsfLengthTypes MultiplePayloadsAt27()
{
    AsfLengthTypes types;
    types.offset = 1;
    types.payloadLength = 1;
    return types;
}

struct FixedCase : test::NamedCase {
    AsfPacket packet;
    std::uint8_t stream;
    std::uint32_t blockSize;
    bool holds;
    AsfLengthTypes types = SinglePayloadAt27();
};

class HoldsFixedBlockTest : public testing::TestWithParam<FixedCase> {};

TEST_P(HoldsFixedBlockTest, TellsAPacketOfOneBlockAtTheFixedOffset)
{
    const FixedCase& c = GetParam();
    AsfFixture f;
    f.packetSize = 100 + 31;
    f.types = c.types;
    f.packets = {c.packet};
    const ByteVector bytes = PacketBytes(f, 0);
    const ParsedPacket packet = Parse(bytes, f.packetSize);
    ASSERT_EQ(packet.Payloads.at(0).DataAt, 27u);  // each row differs from the layout in one way only
    EXPECT_EQ(HoldsFixedBlock(packet, c.stream, c.blockSize), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Spans, HoldsFixedBlockTest, testing::Values(
    FixedCase{"OneWholeBlock", Single(Whole(1, 0, b0)), 1, 100, true},
    FixedCase{"AnotherStream", Single(Whole(1, 0, b0)), 2, 100, false},
    FixedCase{"BlocksOfAnotherSize", Single(Whole(1, 0, b0)), 1, 99, false},
    FixedCase{"PartOfABlock", Single(Part(1, 0, b0, 0, 60)), 1, 100, false},
    FixedCase{"TheRestOfABlock", Single(Part(1, 0, b0, 40, 60)), 1, 60, false},
    FixedCase{"OneBlockInTheMultiplePayloadForm", Multiple({Whole(1, 0, b0)}), 1, 100, false, MultiplePayloadsAt27()}),
    test::CaseName);

}  // namespace
}  // namespace tavolin
