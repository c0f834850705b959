/*
 * Reads the 56-byte header of a WAVE file back into its fields, little-endian at fixed offsets,
 * and keeps every byte after it as data. Parsing checks only the size and the four chunk tags.
 * Consistent then compares the two stored lengths with the bytes that are really there.
 */
#include "tests/support/WaveFile.h"

#include <algorithm>

namespace tavolin::test {
namespace {

constexpr std::size_t kHeaderSize = 56;

// Little-endian: b[at] is the low byte, so the bytes 0x34 0x12 give 0x1234. The caller keeps at +
// 1 in range.
std::uint16_t U16(const ByteVector& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

std::uint32_t U32(const ByteVector& b, std::size_t at)
{
    return U16(b, at) | static_cast<std::uint32_t>(U16(b, at + 2)) << 16;
}

bool TagAt(const ByteVector& b, std::size_t at, const char* tag) { return std::equal(tag, tag + 4, b.begin() + at); }

}  // namespace

bool WaveFile::Consistent() const
{
    // The RIFF length counts everything after its own 8 bytes, so 100 data bytes must give 100 +
    // 56 - 8 = 148.
    return dataLength == data.size() && riffLength == data.size() + kHeaderSize - 8;
}

std::optional<WaveFile> ParseWaveFile(const ByteVector& bytes)
{
    // The size check comes first, so every fixed offset read below, up to the data length at
    // 52..55, lies inside the bytes.
    if (bytes.size() < kHeaderSize || !TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE") ||
        !TagAt(bytes, 12, "fmt ") || !TagAt(bytes, 48, "data"))
        return std::nullopt;
    WaveFile wave;
    wave.riffLength = U32(bytes, 4);
    wave.formatLength = U32(bytes, 16);
    wave.formatTag = U16(bytes, 20);
    wave.channels = U16(bytes, 22);
    wave.samplesPerSec = U32(bytes, 24);
    wave.avgBytesPerSec = U32(bytes, 28);
    wave.blockAlign = U16(bytes, 32);
    wave.bitsPerSample = U16(bytes, 34);
    wave.extraSize = U16(bytes, 36);
    wave.samplesPerBlock = U32(bytes, 38);
    wave.encodeOptions = U16(bytes, 42);
    wave.superBlockAlign = U32(bytes, 44);
    wave.dataLength = U32(bytes, 52);
    wave.data.assign(bytes.begin() + kHeaderSize, bytes.end());
    return wave;
}

}  // namespace tavolin::test
