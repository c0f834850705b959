/*
 * Builds a made-up input byte by byte from the fixture's fields. Build lays out the header, the
 * optional codec entry and format record, the first packet's head, the blocks at their stride, a
 * partial tail and any trailing bytes. ExpectedBlocks gives only the blocks, as a correct
 * conversion writes them. With and the version eight helpers make variants of the default fixture.
 */
#include "tests/support/WmaFixture.h"

#include "conversion/AsfLayout.h"
#include "tests/support/ByteWriter.h"

namespace tavolin::test {
namespace {

constexpr std::uint8_t kPacketHeadByte = 0xEE;
constexpr std::uint8_t kTrailingByte = 0xDD;

// From one block's start to the next: by default 100 + 31 = 131 bytes.
std::size_t Stride(const WmaFixture& f) { return static_cast<std::size_t>(f.blockSize) + f.blockExtra; }

}  // namespace

FormatRecord WmaFixture::Format() const
{
    // Copies the private FormatRecord base, then sets its block align to the block size's low 16
    // bits.
    FormatRecord record = *this;
    record.blockAlign = static_cast<std::uint16_t>(blockSize);
    return record;
}

ByteVector WmaFixture::Build() const
{
    ByteWriter w;
    w.PutGuid(0, HeaderObjectGuid).Put64(16, headerSize);
    if (markerAt)
        PutCodecEntry(w, *markerAt, codecName, entryType);
    if (formatAt)
        PutFormatRecord(w, *formatAt, Format());
    // The packet head fills the 27 bytes from headerSize + 50 up to DataStart, and the block size
    // goes 19 bytes into it. By default that is bytes 650..676, with the size at 669.
    w.Fill(headerSize + 50, 27, kPacketHeadByte).Put32(headerSize + 69, static_cast<std::uint32_t>(blockSize));
    std::size_t at = DataStart();
    for (int i = 0; i < blocks; ++i) {
        w.Fill(at, static_cast<std::size_t>(blockSize), BlockByte(i)).Fill(at + blockSize, blockExtra, kPacketHeadByte);
        at += Stride(*this);
    }
    w.Fill(at, tail, BlockByte(blocks));
    w.Resize(at + tail);
    if (dataObject)
        w.PutGuid(headerSize, DataObjectGuid).Put64(headerSize + 16, w.Size() - headerSize);
    w.Fill(w.Size(), trailing, kTrailingByte);
    return w.Bytes();
}

ByteVector WmaFixture::ExpectedBlocks() const
{
    ByteWriter w;
    const auto size = static_cast<std::size_t>(blockSize);
    for (int i = 0; i < blocks; ++i)
        w.Fill(i * size, size, BlockByte(i));
    return w.Bytes();
}

WmaFixture With(const std::function<void(WmaFixture&)>& change)
{
    WmaFixture f;
    change(f);
    return f;
}

void SetVersionEight(WmaFixture& f)
{
    f.codecName = "Windows Media Audio V8";
    f.blockExtra = 29;
}

WmaFixture VersionEightFixture()
{
    WmaFixture eight;
    SetVersionEight(eight);
    eight.channels = 1;
    eight.samplesPerSec = 22050;
    eight.avgBytesPerSec = 2500;
    eight.blockSize = 64;
    eight.blocks = 4;
    return eight;
}

}  // namespace tavolin::test
