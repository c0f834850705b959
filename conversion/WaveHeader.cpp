#include "conversion/WaveHeader.h"

#include "conversion/AsfLayout.h"

#include <cstring>

namespace tavolin {
namespace {

constexpr std::uint32_t kFormatChunkSize = 28;
constexpr std::uint16_t kExtraSize = 10;
constexpr std::uint32_t kSamplesPerBlock = 0x8800;

void Put16(std::uint8_t*& at, std::uint16_t value)
{
    *at++ = static_cast<std::uint8_t>(value);
    *at++ = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t*& at, std::uint32_t value)
{
    Put16(at, static_cast<std::uint16_t>(value));
    Put16(at, static_cast<std::uint16_t>(value >> 16));
}

void PutTag(std::uint8_t*& at, const char (&tag)[5])
{
    std::memcpy(at, tag, 4);
    at += 4;
}

}  // namespace

void WriteWaveHeader(OutputSink& output, const WmaFormatRecord& format, std::uint16_t blockAlign,
                     std::uint64_t dataLength, std::span<const std::uint8_t> beforeData, std::uint64_t afterData)
{
    constexpr std::size_t kFormatEnd = kWaveHeaderSize - 8;  // where the tag chunks go, before the data chunk's head
    std::uint8_t header[kWaveHeaderSize];
    std::uint8_t* at = header;
    PutTag(at, "RIFF");
    Put32(at, static_cast<std::uint32_t>(beforeData.size() + dataLength + afterData + 48));
    PutTag(at, "WAVE");
    PutTag(at, "fmt ");
    Put32(at, kFormatChunkSize);
    Put16(at, kWmaFormatTag);
    Put16(at, format.Channels);
    Put32(at, format.SamplesPerSec);
    Put32(at, format.AvgBytesPerSec);
    Put16(at, blockAlign);
    Put16(at, format.BitsPerSample);
    Put16(at, kExtraSize);
    Put32(at, kSamplesPerBlock);
    Put16(at, format.EncodeOptions);
    Put16(at, format.SuperBlockAlignLow);
    Put16(at, 0);
    PutTag(at, "data");
    Put32(at, static_cast<std::uint32_t>(dataLength));
    const std::span<const std::uint8_t> pieces[] = {
        {header, kFormatEnd}, beforeData, {header + kFormatEnd, sizeof header - kFormatEnd}};
    output.WritePieces(pieces);
}

}  // namespace tavolin
