#pragma once
// The fixed-stride copy: the blocks at the offsets' fixed layout, and their count.
#include "conversion/AsfHeader.h"
#include "conversion/BlockTally.h"
#include "conversion/CodecVersion.h"
#include "conversion/Progress.h"
#include "platform/ByteSource.h"
#include "platform/OutputSink.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavolin {

// The fixed layout the offsets describe: a block of BlockSize bytes at every
// stride of BlockSize + BlockExtra from DataStart up to DataEnd.
struct FixedStride {
    std::uint32_t DataStart = 0;
    std::uint32_t DataEnd = 0;
    std::int32_t BlockSize = 0;
    int BlockExtra = 0;  // bytes skipped after every block: 29 or 31
};

// The fixed layout as the offsets give it: blocks of the size 69 bytes past the Data
// Object's start, from 77 bytes past it, at the version's stride.
FixedStride ReadFixedStride(ByteSource& input, const AsfHeader& header, CodecVersion version);

// (dataEnd - dataStart) / (blockSize + blockExtra), truncated: the difference as an
// unsigned and the divisor as a signed 32-bit number. Throws the floating-point
// errors when the divisor is zero.
std::int32_t ComputeBlockCount(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra);

// The count and length of the fixed-stride copy, before anything is written; the
// length means nothing for a negative blockSize.
BlockTally FixedStrideTally(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra);

// The zero-filled block buffer; throws the error OutOfMemory when memory cannot hold it.
std::vector<std::uint8_t> AllocateBlockBuffer(std::uint32_t blockSize);

// Copies the stride's blocks that end by DataEnd; one that the data holds only in part
// is left out. BlockSize is not negative here, and the buffer holds one block. Each
// block's position goes to progress.
void CopyFixedStride(ByteSource& input, OutputSink& output, const FixedStride& stride, std::span<std::uint8_t> buffer,
                     Progress& progress);

}  // namespace tavolin
