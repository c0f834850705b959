/*
 * Reads from an in-memory span and builds little-endian integer readers on any ByteSource's
 * ReadAt.
 */
#include "platform/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace tavolin {

// Returns every byte from pos to the end, whatever length is asked; from pos at or past the end,
// an empty span.
std::span<const std::uint8_t> SpanSource::Peek(std::uint32_t pos, std::size_t)
{
    return pos < bytes_.size() ? bytes_.subspan(pos) : std::span<const std::uint8_t>{};
}

std::size_t SpanSource::ReadAt(std::uint32_t pos, void* dst, std::size_t n)
{
    const auto rest = Peek(pos, n);
    // Copies at most n, fewer near the end: 4 bytes asked at 2 before the end give 2.
    const std::size_t got = std::min(n, rest.size());
    if (got > 0)  // an empty rest may have no data pointer to copy from
        std::memcpy(dst, rest.data(), got);
    return got;
}

std::uint16_t ReadU16(ByteSource& source, std::uint32_t pos)
{
    // Zeroed first, so any bytes a short read leaves unset read as zero.
    std::uint8_t b[2] = {};
    source.ReadAt(pos, b, sizeof b);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ReadU32(ByteSource& source, std::uint32_t pos)
{
    std::uint8_t b[4] = {};
    source.ReadAt(pos, b, sizeof b);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint64_t ReadU64(ByteSource& source, std::uint32_t pos)
{
    // The low word is read at pos and the high word at pos + 4.
    return ReadU32(source, pos) | static_cast<std::uint64_t>(ReadU32(source, pos + 4)) << 32;
}

}  // namespace tavolin
