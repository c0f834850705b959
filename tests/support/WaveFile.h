#pragma once
// A WAVE file as this program writes it, taken apart: the 56-byte header's fields
// and the bytes after it.
#include "tests/support/AsfRecords.h"
#include "tests/support/TestFiles.h"

#include <cstdint>
#include <optional>

namespace tavolin::test {

// The format chunk is the input's format record; the fields of the record are its own.
struct WaveFile : FormatRecord {
    std::uint32_t riffLength = 0;
    std::uint32_t formatLength = 0;
    std::uint16_t extraSize = 0;
    std::uint32_t samplesPerBlock = 0;
    std::uint32_t dataLength = 0;
    ByteVector data;  // everything after the header

    // The chunk tags stand and both lengths agree with the bytes there are.
    bool Consistent() const;
};

// None when the bytes are too short for the header or its tags are wrong.
std::optional<WaveFile> ParseWaveFile(const ByteVector& bytes);

}  // namespace tavolin::test
