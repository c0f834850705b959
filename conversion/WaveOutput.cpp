#include "conversion/WaveOutput.h"

#include "conversion/AsfLayout.h"
#include "platform/PlatformError.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace tavolin {
namespace {

constexpr std::uint32_t kFormatChunkSize = 28;
constexpr std::uint16_t kExtraSize = 10;
constexpr std::uint32_t kSamplesPerBlock = 0x8800;

// The stride as the copy steps it, without the 32-bit wrap the count keeps.
std::uint64_t CopyStride(std::uint32_t blockSize, int blockExtra)
{
    return std::uint64_t{blockSize} + static_cast<std::uint32_t>(blockExtra);
}

std::uint32_t BytesToCopy(std::uint32_t dataStart, std::uint32_t dataEnd)
{
    return dataEnd > dataStart ? dataEnd - dataStart : 0;
}

// Bytes the fixed-stride copy writes: every block it starts, blockSize bytes each.
std::uint64_t FixedStrideDataLength(std::uint32_t bytes, std::uint32_t blockSize, int blockExtra)
{
    const std::uint64_t stride = CopyStride(blockSize, blockExtra);
    return (bytes + stride - 1) / stride * blockSize;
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

std::int32_t ComputeBlockCount(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra)
{
    const std::uint32_t span = dataEnd - dataStart;  // unsigned, as the file positions are
    const auto divisor = static_cast<std::int32_t>(static_cast<std::uint32_t>(blockSize) + static_cast<std::uint32_t>(blockExtra));
    if (divisor == 0)
        throw span == 0 ? PlatformError(ErrorKind::InvalidFloatOperation) : PlatformError(ErrorKind::ZeroDivide);
    const long double quotient = std::trunc(static_cast<long double>(span) / divisor);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(quotient)));
}

BlockTally FixedStrideTally(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra)
{
    BlockTally tally;
    tally.Count = ComputeBlockCount(dataStart, dataEnd, blockSize, blockExtra);
    const std::uint32_t bytes = BytesToCopy(dataStart, dataEnd);
    const auto size = static_cast<std::uint32_t>(blockSize);
    tally.DataLength = FixedStrideDataLength(bytes, size, blockExtra);
    tally.WholeBlock = blockSize > 0 && size <= bytes;
    return tally;
}

std::vector<std::uint8_t> AllocateBlockBuffer(std::uint32_t blockSize)
{
    try {
        return std::vector<std::uint8_t>(blockSize);
    } catch (const std::bad_alloc&) {
        throw PlatformError(ErrorKind::OutOfMemory);
    }
}

void WriteWaveHeader(OutputFile& output, const TWmaStreamInfo& info)
{
    std::uint8_t header[kWaveHeaderSize];
    std::uint8_t* at = header;
    PutTag(at, "RIFF");
    const auto dataLength = static_cast<std::uint32_t>(info.DataLength);  // below 4 GiB: the run checked it
    Put32(at, dataLength + 48);
    PutTag(at, "WAVE");
    PutTag(at, "fmt ");
    Put32(at, kFormatChunkSize);
    Put16(at, kWmaFormatTag);
    Put16(at, info.Format.Channels);
    Put32(at, info.Format.SamplesPerSec);
    Put32(at, info.Format.AvgBytesPerSec);
    Put16(at, static_cast<std::uint16_t>(info.BlockSize));
    Put16(at, info.Format.BitsPerSample);
    Put16(at, kExtraSize);
    Put32(at, kSamplesPerBlock);
    Put16(at, info.Format.EncodeOptions);
    Put16(at, info.Format.SuperBlockAlignLow);
    Put16(at, 0);
    PutTag(at, "data");
    Put32(at, dataLength);
    output.Write(header, sizeof header);
}

void CopyBlocks(InputFile& input, OutputFile& output, const TWmaStreamInfo& info, std::span<std::uint8_t> buffer)
{
    const std::uint64_t stride = CopyStride(static_cast<std::uint32_t>(info.BlockSize), info.BlockExtra);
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
