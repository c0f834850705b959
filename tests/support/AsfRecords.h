#pragma once
// The two records the probes search for anywhere in an input: the WMA format record
// and a codec list entry. Fixtures, the fuzzer's seeds and the benchmark write them here.
#include "tests/support/ByteWriter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavolin::test {

inline constexpr std::uint32_t kFormatRecordSize = 28;

struct FormatRecord {
    std::uint16_t formatTag = 0x0161;
    std::uint16_t channels = 2;
    std::uint32_t samplesPerSec = 44100;
    std::uint32_t avgBytesPerSec = 16000;
    std::uint16_t blockAlign = 100;
    std::uint16_t bitsPerSample = 16;
    std::uint16_t encodeOptions = 0x000F;
    std::uint32_t superBlockAlign = 0x00015678;
};

// The record with its 10 bytes of codec data, as a stream's type-specific data holds it.
void PutFormatRecord(ByteWriter& w, std::size_t at, const FormatRecord& record);

// A codec list entry from its marker on: one entry, its type, the name's length in
// UTF-16 units, then the name. Without units given the name ends in a zero unit,
// counted; with them nothing is written after the name. Returns where the entry ends.
std::size_t PutCodecEntry(ByteWriter& w, std::size_t at, const std::string& name, std::uint16_t type = 2,
                          std::optional<std::uint16_t> units = {});

}  // namespace tavolin::test
