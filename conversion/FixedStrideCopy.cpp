#include "conversion/FixedStrideCopy.h"

#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "conversion/ConversionError.h"

#include <cmath>
#include <new>

namespace tavolin {
namespace {

// The stride as the copy steps it, without the 32-bit wrap the count keeps.
std::uint64_t CopyStride(std::uint32_t blockSize, int blockExtra)
{
    return std::uint64_t{blockSize} + static_cast<std::uint32_t>(blockExtra);
}

std::uint32_t BytesToCopy(std::uint32_t dataStart, std::uint32_t dataEnd)
{
    return dataEnd > dataStart ? dataEnd - dataStart : 0;
}

// Bytes the fixed-stride copy writes: every block the data holds whole, blockSize bytes each.
std::uint64_t FixedStrideDataLength(std::uint32_t bytes, std::uint32_t blockSize, int blockExtra)
{
    if (blockSize == 0 || blockSize > bytes)
        return 0;
    return ((bytes - blockSize) / CopyStride(blockSize, blockExtra) + 1) * blockSize;
}

}  // namespace

FixedStride ReadFixedStride(ByteSource& input, const AsfHeader& header, CodecVersion version)
{
    // The 32-bit positions the count takes: the start wraps as the header size's sum does,
    // and the end is below 4 GiB, the least input a run refuses.
    const std::uint64_t start = std::uint64_t{header.DataObjectAt} + kDataStartAfterHeader;
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(header.DataEnd(input.Size())),
            ReadBlockSize(input, header.DataObjectAt), BlockGapOf(version)};
}

std::int32_t ComputeBlockCount(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra)
{
    const std::uint32_t span = dataEnd - dataStart;  // unsigned, as the file positions are
    const auto divisor = static_cast<std::int32_t>(static_cast<std::uint32_t>(blockSize) + static_cast<std::uint32_t>(blockExtra));
    if (divisor == 0)
        throw ConversionError(span == 0 ? ConversionErrorKind::InvalidFloatOperation : ConversionErrorKind::ZeroDivide);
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
        throw ConversionError(ConversionErrorKind::OutOfMemory);
    }
}

void CopyFixedStride(ByteSource& input, OutputSink& output, const FixedStride& stride, std::span<std::uint8_t> buffer,
                     Progress& progress)
{
    const std::uint64_t step = CopyStride(static_cast<std::uint32_t>(stride.BlockSize), stride.BlockExtra);
    const std::size_t size = buffer.size();
    for (std::uint64_t pos = stride.DataStart; pos + size <= stride.DataEnd; pos += step) {
        progress.At(pos);
        // A block in the read-ahead window goes out from there, without a copy into the buffer.
        const auto buffered = input.Peek(static_cast<std::uint32_t>(pos), size);
        if (buffered.size() >= size) {
            output.Write(buffered.data(), size);
            continue;
        }
        // Short only when the input shrank during the run, which its final check refuses.
        input.ReadAt(static_cast<std::uint32_t>(pos), buffer.data(), size);
        output.Write(buffer.data(), size);
    }
}

}  // namespace tavolin
