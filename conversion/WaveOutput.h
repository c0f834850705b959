#pragma once
// The output's name, its 56-byte RIFF WAVE header and the fixed-stride block copy.
#include "conversion/WmaStreamInfo.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/PathText.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavolin {

inline constexpr std::size_t kWaveHeaderSize = 56;

// The input's path less its extension, then "__wma.wav".
std::string WaveOutputPath(const std::string& inputPath, CodePage codePage);

// (DataEnd - DataStart) / (BlockSize + BlockExtra), truncated; throws the platform's
// floating-point errors when the divisor is zero.
std::int32_t ComputeBlockCount(const TWmaStreamInfo& info);

// The zero-filled block buffer. Throws RangeError for a negative BlockSize or one
// larger than the bytes to copy, OutOfMemoryError when memory cannot hold it.
std::vector<std::uint8_t> AllocateBlockBuffer(const TWmaStreamInfo& info);

// Bytes the fixed-stride copy writes: every block it starts, BlockSize bytes each.
std::uint32_t FixedStrideDataLength(const TWmaStreamInfo& info);

void WriteWaveHeader(OutputFile& output, const TWmaStreamInfo& info);

// Copies BlockSize bytes at every stride of BlockSize + BlockExtra from DataStart
// up to DataEnd; what a block's span holds past DataEnd is written as zeros.
void CopyBlocks(InputFile& input, OutputFile& output, const TWmaStreamInfo& info, std::span<std::uint8_t> buffer);

}  // namespace tavolin
