// Writes a large WMA-like input for the benchmark, streaming it to disk:
//   one-block      one 5945-byte block per packet, packet = block + 31
//   no-marker      the same with the codec list marker destroyed, so the codec search reads everything
//   multi-payload  3200-byte packets, each holding four whole 743-byte media objects
#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "conversion/CodecVersion.h"
#include "tests/support/AsfFixture.h"
#include "tests/support/AsfObjects.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tavolin::test::AsfFixture;
using tavolin::test::AsfPacket;
using tavolin::test::AsfPayload;
using tavolin::test::ByteVector;

// Stream Properties before File Properties, zero file ids and no error correction type:
// an order and values the tests' fixtures do not use.
ByteVector Header(const AsfFixture& layout, std::uint64_t packets, bool destroyMarker)
{
    namespace fx = tavolin::test;
    std::vector<ByteVector> children = {
        fx::StreamPropertiesObject(tavolin::AudioMediaGuid, tavolin::Guid{}, 1, fx::FormatRecordBytes(layout)),
        fx::FilePropertiesObject({0, 0, packets, layout.packetSize, layout.avgBytesPerSec * 8}),
        fx::CodecListObject(layout.codecName)};
    if (destroyMarker) {
        ByteVector& list = children.back();
        const auto at = std::search(list.begin(), list.end(), tavolin::CodecMarker.Bytes.begin(), tavolin::CodecMarker.Bytes.end());
        std::fill_n(at, tavolin::CodecMarker.Bytes.size(), 0);
    }
    return tavolin::test::HeaderObject(children);
}

// Payload bytes that differ from block to block, as compressed audio does.
AsfPayload MediaObject(std::uint32_t blockSize, std::uint32_t number)
{
    AsfPayload p;
    p.stream = 0x81;  // stream 1, a key frame
    p.object = number & 0xFF;
    p.objectSize = blockSize;
    p.presentationTime = number * 100;
    for (std::size_t i = 0; i < blockSize; ++i)
        p.data.push_back(static_cast<std::uint8_t>((number * 131 + i * 7) ^ (i >> 5)));
    return p;
}

// One media object per packet, or perPacket of them each with a 16-bit payload length.
AsfPacket Packet(std::uint32_t blockSize, int perPacket, std::uint32_t& number)
{
    AsfPacket packet;
    packet.multiple = perPacket > 1;
    packet.sendTime = number * 100;
    for (int i = 0; i < perPacket; ++i, ++number)
        packet.payloads.push_back(MediaObject(blockSize, number));
    return packet;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s one-block|no-marker|multi-payload SIZE_MB OUT\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const std::uint64_t targetSize = std::strtoull(argv[2], nullptr, 10) << 20;
    const bool multi = kind == "multi-payload";
    const std::uint32_t blockSize = multi ? 743 : 5945;
    AsfFixture layout;
    layout.packetSize = multi ? 3200 : blockSize + tavolin::kBlockGapVersion9;
    layout.types.padding = 1;
    layout.paddingByte = 0;
    layout.blockAlign = static_cast<std::uint16_t>(blockSize);
    layout.superBlockAlign = blockSize;
    const std::uint64_t packets = targetSize / layout.packetSize;

    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr)
        return 1;
    const ByteVector header = Header(layout, packets, kind == "no-marker");
    const std::uint64_t dataSize = tavolin::kDataObjectHeadSize + std::uint64_t{layout.packetSize} * packets;
    const ByteVector dataHead = tavolin::test::DataObjectHead(0, dataSize, packets);
    std::fwrite(header.data(), 1, header.size(), out);
    std::fwrite(dataHead.data(), 1, dataHead.size(), out);
    std::uint32_t number = 0;
    for (std::uint64_t i = 0; i < packets; ++i) {
        const ByteVector packet = layout.PacketBytes(Packet(blockSize, multi ? 4 : 1, number));
        std::fwrite(packet.data(), 1, packet.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
