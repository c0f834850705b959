// Writes a large WMA-like input for the benchmark, streaming it to disk:
//   one-block      one 5945-byte block per packet, packet = block + 31
//   no-marker      the same with the codec list marker destroyed, so the codec search reads everything
//   multi-payload  3200-byte packets, each holding four whole 743-byte media objects
#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using tavolin::GuidBytes;

void Put(Bytes& b, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
void Put(Bytes& b, const GuidBytes& guid) { b.insert(b.end(), guid.begin(), guid.end()); }
void Patch(Bytes& b, std::size_t at, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

Bytes FilePropertiesObject(std::uint32_t packetSize, std::uint64_t packets)
{
    Bytes b;
    Put(b, tavolin::FilePropertiesGuid);
    Put(b, tavolin::kFilePropertiesSize, 8);
    b.resize(b.size() + 16);       // file id
    Put(b, 0, 8);                  // file size: no reader here needs it
    Put(b, 0, 8);                  // creation date
    Put(b, packets, 8);
    Put(b, 0, 8);                  // play duration
    Put(b, 0, 8);                  // send duration
    Put(b, 0, 8);                  // preroll
    Put(b, 2, 4);                  // flags: seekable
    Put(b, packetSize, 4);         // minimum packet size
    Put(b, packetSize, 4);         // maximum packet size
    Put(b, 128000, 4);             // maximum bitrate
    return b;
}

Bytes StreamPropertiesObject(std::uint16_t blockAlign)
{
    Bytes format;
    Put(format, tavolin::kWmaFormatTag, 2);
    Put(format, 2, 2);
    Put(format, 44100, 4);
    Put(format, 16000, 4);
    Put(format, blockAlign, 2);
    Put(format, 16, 2);
    Put(format, 10, 2);
    Put(format, 0x8800, 4);
    Put(format, 0x000F, 2);
    Put(format, blockAlign, 4);
    Bytes b;
    Put(b, tavolin::StreamPropertiesGuid);
    Put(b, tavolin::kStreamPropertiesHeadSize + format.size(), 8);
    Put(b, tavolin::AudioMediaGuid);
    b.resize(b.size() + 16);  // error correction type: none
    Put(b, 0, 8);             // time offset
    Put(b, format.size(), 4);
    Put(b, 0, 4);             // error correction data length
    Put(b, 1, 2);             // stream number 1
    Put(b, 0, 4);             // reserved
    b.insert(b.end(), format.begin(), format.end());
    return b;
}

Bytes CodecListObject(const std::string& name)
{
    Bytes b;
    Put(b, tavolin::CodecListGuid);
    Put(b, 0, 8);
    Put(b, tavolin::CodecMarker);
    Put(b, 1, 4);
    Put(b, 2, 2);  // audio
    Put(b, name.size() + 1, 2);
    for (char c : name)
        Put(b, static_cast<std::uint8_t>(c), 2);
    Put(b, 0, 2);
    Put(b, 0, 2);  // description length
    Put(b, 0, 2);  // information length
    Patch(b, 16, b.size(), 8);
    return b;
}

Bytes HeaderObject(std::uint32_t packetSize, std::uint64_t packets, std::uint16_t blockAlign, bool destroyMarker)
{
    Bytes children = StreamPropertiesObject(blockAlign);
    for (const Bytes& child : {FilePropertiesObject(packetSize, packets), CodecListObject("Windows Media Audio 9.2")})
        children.insert(children.end(), child.begin(), child.end());
    if (destroyMarker) {
        const auto at = std::search(children.begin(), children.end(), tavolin::CodecMarker.begin(), tavolin::CodecMarker.end());
        std::fill_n(at, tavolin::CodecMarker.size(), 0);
    }
    Bytes b;
    Put(b, tavolin::HeaderObjectGuid);
    Put(b, tavolin::kHeaderHeadSize + children.size(), 8);
    Put(b, 3, 4);
    Put(b, 0x0201, 2);
    b.insert(b.end(), children.begin(), children.end());
    return b;
}

Bytes DataObjectHead(std::uint32_t packetSize, std::uint64_t packets)
{
    Bytes b;
    Put(b, tavolin::DataObjectGuid);
    Put(b, tavolin::kDataObjectHeadSize + packetSize * packets, 8);
    b.resize(b.size() + 16);
    Put(b, packets, 8);
    Put(b, 0x0101, 2);
    return b;
}

// Payload bytes that differ from block to block, as compressed audio does.
void FillMediaObject(Bytes& b, std::size_t n, std::uint32_t number)
{
    for (std::size_t i = 0; i < n; ++i)
        b.push_back(static_cast<std::uint8_t>((number * 131 + i * 7) ^ (i >> 5)));
}

// A payload's stream, media object number, offset 0 and replicated size and time.
void PutPayloadHead(Bytes& b, std::uint32_t blockSize, std::uint32_t number)
{
    Put(b, 0x81, 1);
    Put(b, number, 1);
    Put(b, 0, 4);
    Put(b, 8, 1);
    Put(b, blockSize, 4);
    Put(b, number * 100, 4);
}

// One media object per packet: its size stands 19 bytes in, its data from 27 on.
Bytes SinglePayloadPacket(std::uint32_t blockSize, std::uint32_t number)
{
    Bytes b = {0x82, 0x00, 0x00, 0x08, 0x5D, 0x04};
    Put(b, number * 100, 4);
    Put(b, 100, 2);
    PutPayloadHead(b, blockSize, number);
    FillMediaObject(b, blockSize, number);
    b.resize(b.size() + 4);
    return b;
}

// Several whole media objects per packet, each with a 16-bit payload length.
Bytes MultiplePayloadPacket(std::uint32_t packetSize, std::uint32_t blockSize, int perPacket, std::uint32_t& number)
{
    Bytes b = {0x82, 0x00, 0x00, 0x09, 0x5D, 0x00};
    Put(b, number * 100, 4);
    Put(b, 100, 2);
    Put(b, 0x80 | perPacket, 1);
    for (int i = 0; i < perPacket; ++i, ++number) {
        PutPayloadHead(b, blockSize, number);
        Put(b, blockSize, 2);
        FillMediaObject(b, blockSize, number);
    }
    b[5] = static_cast<std::uint8_t>(packetSize - b.size());
    b.resize(packetSize);
    return b;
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
    const std::uint32_t packetSize = multi ? 3200 : blockSize + tavolin::kBlockGapVersion9;
    const std::uint64_t packets = targetSize / packetSize;

    std::FILE* out = std::fopen(argv[3], "wb");
    if (out == nullptr)
        return 1;
    const Bytes header = HeaderObject(packetSize, packets, static_cast<std::uint16_t>(blockSize), kind == "no-marker");
    const Bytes dataHead = DataObjectHead(packetSize, packets);
    std::fwrite(header.data(), 1, header.size(), out);
    std::fwrite(dataHead.data(), 1, dataHead.size(), out);
    std::uint32_t number = 0;
    for (std::uint64_t i = 0; i < packets; ++i) {
        const Bytes packet = multi ? MultiplePayloadPacket(packetSize, blockSize, 4, number)
                                   : SinglePayloadPacket(blockSize, number++);
        std::fwrite(packet.data(), 1, packet.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
