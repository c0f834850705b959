#include "platform/ByteSource.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tavolin {

std::size_t FindPattern(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> pattern)
{
    if (bytes.size() < pattern.size())
        return std::string::npos;
    const std::uint8_t* at = bytes.data();
    const std::uint8_t* const last = bytes.data() + bytes.size() - pattern.size();
    while (at <= last) {
        at = static_cast<const std::uint8_t*>(std::memchr(at, pattern[0], static_cast<std::size_t>(last - at) + 1));
        if (at == nullptr)
            return std::string::npos;
        if (std::memcmp(at, pattern.data(), pattern.size()) == 0)
            return static_cast<std::size_t>(at - bytes.data());
        ++at;
    }
    return std::string::npos;
}

std::uint64_t ByteSource::Find(std::uint64_t pos, std::uint64_t end, std::span<const std::uint8_t> pattern)
{
    while (pos + pattern.size() <= end) {
        // The buffered bytes are searched without a read per position.
        const auto bytes = Peek(static_cast<std::uint32_t>(pos), pattern.size());
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), end - pos));
        if (length < pattern.size())
            break;  // the source held less than its size said: nothing more to search
        const std::size_t hit = FindPattern(bytes.first(length), pattern);
        if (hit != std::string::npos)
            return pos + hit;
        pos += length - pattern.size() + 1;
    }
    return end;
}

std::span<const std::uint8_t> SpanSource::Peek(std::uint32_t pos, std::size_t)
{
    return pos < bytes_.size() ? bytes_.subspan(pos) : std::span<const std::uint8_t>{};
}

std::size_t SpanSource::ReadAt(std::uint32_t pos, void* dst, std::size_t n)
{
    const auto rest = Peek(pos, n);
    const std::size_t got = std::min(n, rest.size());
    if (got > 0)  // an empty rest may have no data pointer to copy from
        std::memcpy(dst, rest.data(), got);
    return got;
}

std::uint16_t ReadU16(ByteSource& source, std::uint32_t pos)
{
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
    return ReadU32(source, pos) | static_cast<std::uint64_t>(ReadU32(source, pos + 4)) << 32;
}

}  // namespace tavolin
