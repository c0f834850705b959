#include "conversion/WaveHeader.h"

#include "conversion/AsfLayout.h"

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
                     std::uint64_t dataLength)
{
    std::uint8_t header[kWaveHeaderSize];
    std::uint8_t* at = header;
    PutTag(at, "RIFF");
    Put32(at, static_cast<std::uint32_t>(kRiffSizeBeforeData + dataLength));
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
    output.Write(header, sizeof header);
}

}  // namespace tavolin
