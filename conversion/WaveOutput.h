#pragma once
// The output's name, its 56-byte RIFF WAVE header and the fixed-stride block copy.
#include "conversion/BlockCopy.h"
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

// (dataEnd - dataStart) / (blockSize + blockExtra), truncated: the difference as an
// unsigned and the divisor as a signed 32-bit number. Throws the platform's
// floating-point errors when the divisor is zero.
std::int32_t ComputeBlockCount(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra);

// The count and length of the fixed-stride copy; the length means nothing for a
// negative blockSize.
BlockTally FixedStrideTally(std::uint32_t dataStart, std::uint32_t dataEnd, std::int32_t blockSize, int blockExtra);

// The zero-filled block buffer; throws OutOfMemoryError when memory cannot hold it.
std::vector<std::uint8_t> AllocateBlockBuffer(std::uint32_t blockSize);

void WriteWaveHeader(OutputFile& output, const TWmaStreamInfo& info);

// Copies BlockSize bytes at every stride of BlockSize + BlockExtra from DataStart
// up to DataEnd; what a block's span holds past DataEnd is written as zeros.
// BlockSize is not negative here: the run has checked it.
void CopyBlocks(InputFile& input, OutputFile& output, const TWmaStreamInfo& info, std::span<std::uint8_t> buffer);

}  // namespace tavolin
