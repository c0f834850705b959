#include "tests/support/WmaFixture.h"

#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "tests/support/ByteWriter.h"

namespace tavolin::test {
namespace {

constexpr std::uint8_t kPacketHeadByte = 0xEE;
constexpr std::uint8_t kTrailingByte = 0xDD;

std::size_t Stride(const WmaFixture& f) { return static_cast<std::size_t>(f.blockSize) + f.blockExtra; }

}  // namespace

ByteVector WmaFixture::Build() const
{
    ByteWriter w;
    w.PutGuid(0, HeaderObjectGuid).Put64(16, headerSize);
    if (markerAt) {
        const auto units = static_cast<std::uint16_t>(codecName.size() + 1);
        w.PutGuid(*markerAt, CodecMarker).Put32(*markerAt + 16, 1).Put16(*markerAt + 20, entryType);
        w.Put16(*markerAt + 22, units).PutUtf16(*markerAt + 24, codecName).Put16(*markerAt + 24 + 2 * codecName.size(), 0);
    }
    if (formatAt) {
        const std::uint32_t at = *formatAt;
        w.Put16(at, formatTag).Put16(at + 2, channels).Put32(at + 4, samplesPerSec).Put32(at + 8, avgBytesPerSec);
        w.Put16(at + 12, static_cast<std::uint16_t>(blockSize)).Put16(at + 14, bitsPerSample).Put16(at + 16, 10);
        w.Put32(at + 18, 0x8800).Put16(at + 22, encodeOptions).Put32(at + 24, superBlockAlign);
    }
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
    if (tail > 0)
        w.Fill(blocks * size, tail, BlockByte(blocks)).Resize((blocks + 1) * size);
    return w.Bytes();
}

WmaFixture VersionEightFixture()
{
    WmaFixture eight;
    eight.codecName = "Windows Media Audio V8";
    eight.blockExtra = 29;
    eight.channels = 1;
    eight.samplesPerSec = 22050;
    eight.avgBytesPerSec = 2500;
    eight.blockSize = 64;
    eight.blocks = 4;
    return eight;
}

}  // namespace tavolin::test
