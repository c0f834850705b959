#pragma once
// Well-formed ASF inputs built from a list of packets and their payloads: a Header
// Object (File Properties, Stream Properties, Codec List and optional others) and a
// Data Object. Every length type of the packet fields can be chosen.
#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "tests/support/AsfRecords.h"
#include "tests/support/FixtureGuids.h"
#include "tests/support/TestFiles.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavolin::test {

// Length types: 0 absent, 1 byte, 2 word, 3 dword.
struct AsfLengthTypes {
    std::uint8_t packetLength = 0;  // 0: the packet is the File Properties size
    std::uint8_t sequence = 0;
    std::uint8_t padding = 2;  // 0 needs a packet length, which then ends right after the payloads
    std::uint8_t object = 1;
    std::uint8_t offset = 3;
    std::uint8_t replicated = 1;
    std::uint8_t payloadLength = 2;  // with multiple payloads only
    std::uint8_t errorCorrectionBytes = 2;  // 0: no error correction data
};

struct AsfPayload {
    std::uint8_t stream = 1;
    std::uint32_t object = 0;
    std::uint32_t offset = 0;  // into the media object
    std::uint32_t objectSize = 0;
    std::uint32_t presentationTime = 2000;
    ByteVector data;
    bool compressed = false;  // data is then sub-payloads, each a length byte and an object
};

struct AsfPacket {
    std::vector<AsfPayload> payloads;
    bool multiple = false;  // the multiple-payload form even for a single payload
    std::optional<std::uint32_t> length;  // a packet length field below the packet size
    std::uint32_t sendTime = 1000;
};

// The audio stream's format record is the fixture's own fields.
struct AsfFixture : FormatRecord {
    std::uint32_t packetSize = 600;
    AsfLengthTypes types;
    std::uint8_t paddingByte = 0xAA;  // inside the packet length, after the payloads
    std::uint8_t audioStream = 1;
    Guid audioType = AudioMediaGuid;  // another type leaves the header without a WMA stream
    std::optional<std::uint8_t> videoStream;  // a video stream listed before the audio one
    std::string codecName = "Windows Media Audio 9.2";  // empty: no Codec List
    std::uint32_t metadataBytes = 0;  // an object of other content this large before the streams
    std::optional<Guid> protection;  // an encryption object with this GUID
    std::uint64_t playDuration = 0;  // File Properties' play duration (100 ns) and preroll (ms)
    std::uint64_t preroll = 0;
    std::vector<ByteVector> tagObjects;  // objects that end the header, as they are
    bool protectionInExtension = false;  // held by a Header Extension Object, as a child of it
    std::vector<AsfPacket> packets;

    ByteVector Build() const;
    std::uint32_t HeaderSize() const;
    // One packet as this fixture's packet size and length types lay it out.
    ByteVector PacketBytes(const AsfPacket& packet) const;
    // Where packet i starts in what Build returns.
    std::size_t PacketAt(std::size_t i) const { return HeaderSize() + 50 + i * packetSize; }
};

// size bytes that differ from their neighbours and from every other block's.
ByteVector BlockBytes(int block, std::size_t size);

// A payload carrying bytes [from, from + n) of a media object.
AsfPayload Part(std::uint8_t stream, std::uint32_t object, const ByteVector& whole, std::size_t from, std::size_t n);
// A payload carrying a whole media object.
AsfPayload Whole(std::uint8_t stream, std::uint32_t object, const ByteVector& whole);

}  // namespace tavolin::test
