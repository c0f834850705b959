#pragma once
// Inputs in the one-block-per-packet layout: a codec list entry, a format record,
// the header size at 16, the block size 19 bytes into the first packet and blocks
// at a fixed stride from 27 bytes into it. Every field can be bent for a test.
#include "tests/support/AsfRecords.h"
#include "tests/support/TestFiles.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavolin::test {

// The format record's fields are the fixture's own but its block align, which is
// the block size's low half, so that the two cannot disagree by accident.
struct WmaFixture : private FormatRecord {
    using FormatRecord::avgBytesPerSec, FormatRecord::bitsPerSample, FormatRecord::channels,
        FormatRecord::encodeOptions, FormatRecord::formatTag, FormatRecord::samplesPerSec,
        FormatRecord::superBlockAlign;

    std::optional<std::uint32_t> markerAt = 40;  // codec list marker; none when empty
    std::uint16_t entryType = 2;
    std::string codecName = "Windows Media Audio 9.2";
    std::optional<std::uint32_t> formatAt = 300;  // format record; none when empty
    std::uint32_t headerSize = 600;
    std::int32_t blockSize = 100;
    int blockExtra = 31;  // the stride's gap; must match the codec's version
    int blocks = 3;       // whole strides after the first block's start
    std::uint32_t tail = 0;  // bytes of one more, partial block
    bool dataObject = false;  // a Data Object head at headerSize that ends after the blocks
    std::uint32_t trailing = 0;  // bytes after the Data Object, such as an index

    std::uint32_t DataStart() const { return headerSize + 77; }
    FormatRecord Format() const;
    ByteVector Build() const;
    // The block bytes a correct conversion writes after the 56-byte header: the
    // partial block of the tail is not among them.
    ByteVector ExpectedBlocks() const;
};

// The default fixture with one change.
WmaFixture With(const std::function<void(WmaFixture&)>& change);

// The version 7(8) codec's name and the stride's gap that goes with it.
void SetVersionEight(WmaFixture& f);

// A mono version 7(8) input whose codec, stride and format values all differ from
// the default fixture's, for runs that must show each of them.
WmaFixture VersionEightFixture();

// The byte every block i is filled with in a fixture.
inline std::uint8_t BlockByte(int block) { return static_cast<std::uint8_t>(0x10 + block); }

}  // namespace tavolin::test
