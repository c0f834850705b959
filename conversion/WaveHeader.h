#pragma once
// The output's RIFF WAVE header: a format chunk of tag 0x0161 with the input's
// format record, the chunks that carry the tags when they are kept, and the head
// of the data chunk; 56 bytes without the tags.
#include "conversion/WmaFormatRecord.h"
#include "platform/OutputSink.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavolin {

inline constexpr std::size_t kWaveHeaderSize = 56;

// dataLength is the bytes of blocks after the header; beforeData are whole chunks,
// each of an even length, and afterData the bytes that follow the blocks. The run
// has checked that the output stays below 4 GiB, so that every size fits its 32-bit field.
void WriteWaveHeader(OutputSink& output, const WmaFormatRecord& format, std::uint16_t blockAlign,
                     std::uint64_t dataLength, std::span<const std::uint8_t> beforeData = {},
                     std::uint64_t afterData = 0);

}  // namespace tavolin
