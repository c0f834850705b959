#include "conversion/WaveOutput.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace tavolin {
namespace {

constexpr std::uint16_t kWmaFormatTag = 0x0161;
constexpr std::uint32_t kFormatChunkSize = 28;
constexpr std::uint16_t kExtraSize = 10;
constexpr std::uint32_t kSamplesPerBlock = 0x8800;

std::int32_t Stride(const TWmaStreamInfo& info)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(info.BlockSize) +
                                     static_cast<std::uint32_t>(info.BlockExtra));
}

std::uint32_t BytesToCopy(const TWmaStreamInfo& info)
{
    return info.DataEnd > info.DataStart ? info.DataEnd - info.DataStart : 0;
}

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

std::string WaveOutputPath(const std::string& inputPath, CodePage codePage)
{
    return ChangeFileExt(inputPath, "__wma.wav", codePage);
}

std::int32_t ComputeBlockCount(const TWmaStreamInfo& info)
{
    const std::uint32_t span = info.DataEnd - info.DataStart;  // unsigned, as the file positions are
    const std::int32_t divisor = Stride(info);
    if (divisor == 0)
        throw span == 0 ? PlatformError(ErrorKind::InvalidFloatOperation) : PlatformError(ErrorKind::ZeroDivide);
    const long double quotient = std::trunc(static_cast<long double>(span) / divisor);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(quotient)));
}

std::vector<std::uint8_t> AllocateBlockBuffer(const TWmaStreamInfo& info)
{
    const std::uint32_t bytes = BytesToCopy(info);
    if (info.BlockSize < 0 || (bytes > 0 && static_cast<std::uint32_t>(info.BlockSize) > bytes))
        throw PlatformError(ErrorKind::Range);
    try {
        return std::vector<std::uint8_t>(bytes > 0 ? static_cast<std::size_t>(info.BlockSize) : 0);
    } catch (const std::bad_alloc&) {
        throw PlatformError(ErrorKind::OutOfMemory);
    }
}

std::uint32_t FixedStrideDataLength(const TWmaStreamInfo& info)
{
    const std::uint64_t bytes = BytesToCopy(info);
    const auto stride = static_cast<std::uint64_t>(Stride(info));
    const std::uint64_t blocks = (bytes + stride - 1) / stride;
    return static_cast<std::uint32_t>(blocks * static_cast<std::uint32_t>(info.BlockSize));
}

void WriteWaveHeader(OutputFile& output, const TWmaStreamInfo& info)
{
    std::uint8_t header[kWaveHeaderSize];
    std::uint8_t* at = header;
    PutTag(at, "RIFF");
    Put32(at, info.DataLength + 48);
    PutTag(at, "WAVE");
    PutTag(at, "fmt ");
    Put32(at, kFormatChunkSize);
    Put16(at, kWmaFormatTag);
    Put16(at, info.Channels);
    Put32(at, info.SamplesPerSec);
    Put32(at, info.AvgBytesPerSec);
    Put16(at, static_cast<std::uint16_t>(info.BlockSize));
    Put16(at, info.BitsPerSample);
    Put16(at, kExtraSize);
    Put32(at, kSamplesPerBlock);
    Put16(at, info.EncodeOptions);
    Put16(at, info.SuperBlockAlignLow);
    Put16(at, 0);
    PutTag(at, "data");
    Put32(at, info.DataLength);
    output.Write(header, sizeof header);
}

void CopyBlocks(InputFile& input, OutputFile& output, const TWmaStreamInfo& info, std::span<std::uint8_t> buffer)
{
    const auto stride = static_cast<std::uint64_t>(Stride(info));
    for (std::uint64_t pos = info.DataStart; pos < info.DataEnd; pos += stride) {
        const std::size_t wanted = std::min<std::uint64_t>(buffer.size(), info.DataEnd - pos);
        // A whole block in the read-ahead window goes out from there, without a copy into the buffer.
        const auto buffered = input.Peek(static_cast<std::uint32_t>(pos), wanted);
        if (wanted == buffer.size() && buffered.size() >= wanted) {
            output.Write(buffered.data(), wanted);
            continue;
        }
        const std::size_t got = input.ReadAt(static_cast<std::uint32_t>(pos), buffer.data(), wanted);
        std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(got), buffer.end(), std::uint8_t{0});
        output.Write(buffer.data(), buffer.size());
    }
}

}  // namespace tavolin
