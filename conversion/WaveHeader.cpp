#include "conversion/WaveHeader.h"

#include "conversion/AsfLayout.h"
#include "conversion/LittleEndian.h"

#include <cstring>

namespace tavolin {
namespace {

constexpr std::uint32_t kChunkHeadSize = 8;     // a chunk's tag and its 32-bit size
constexpr std::uint32_t kWaveTagSize = 4;       // "WAVE", the RIFF chunk's form type
constexpr std::uint32_t kFormatChunkSize = 28;  // WAVEFORMATEX and the 10 bytes of tag 0x0161
constexpr std::uint16_t kExtraSize = 10;
constexpr std::uint32_t kSamplesPerBlock = 0x8800;

// The RIFF chunk's head, the form type, the format chunk and the data chunk's head.
static_assert(kWaveHeaderSize == kChunkHeadSize + kWaveTagSize + kChunkHeadSize + kFormatChunkSize + kChunkHeadSize);
// What the RIFF chunk's size counts besides the blocks: the header after the RIFF chunk's own head.
constexpr std::uint32_t kRiffSizeBeforeData = kWaveHeaderSize - kChunkHeadSize;  // 48

void Put16(std::uint8_t*& at, std::uint16_t value)
{
    PutLittleEndian(at, value, 2);
    at += 2;
}

void Put32(std::uint8_t*& at, std::uint32_t value)
{
    PutLittleEndian(at, value, 4);
    at += 4;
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
    constexpr std::size_t kFormatEnd = kWaveHeaderSize - kChunkHeadSize;  // where the tag chunks go, before the data chunk's head
    std::uint8_t header[kWaveHeaderSize];
    std::uint8_t* at = header;
    PutTag(at, "RIFF");
    Put32(at, static_cast<std::uint32_t>(kRiffSizeBeforeData + beforeData.size() + dataLength + afterData));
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
