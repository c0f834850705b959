#pragma once
// The output's 56-byte RIFF WAVE header: a format chunk of tag 0x0161 with the
// input's format record, and the head of the data chunk.
#include "conversion/WmaFormatRecord.h"
#include "platform/OutputSink.h"

#include <cstddef>
#include <cstdint>

namespace tavolin {

inline constexpr std::size_t kWaveHeaderSize = 56;

// dataLength is the bytes of blocks after the header; the run has checked that
// the output stays below 4 GiB, so that every size fits its 32-bit field.
void WriteWaveHeader(OutputSink& output, const WmaFormatRecord& format, std::uint16_t blockAlign,
                     std::uint64_t dataLength);

}  // namespace tavolin
