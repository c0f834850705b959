#pragma once
// Little-endian values, the byte order of every number ASF and RIFF files store: from
// bytes in memory, from a ByteSource at an absolute position, and into bytes.
#include "platform/ByteSource.h"

#include <cstddef>
#include <cstdint>

namespace tavolin {

// The n bytes at bytes (no more than 8) as one number, the first the lowest.
inline std::uint64_t LittleEndianAt(const std::uint8_t* bytes, std::size_t n)
{
    std::uint64_t value = 0;
    for (std::size_t i = n; i-- > 0;)
        value = value << 8 | bytes[i];
    return value;
}

// value as n bytes (no more than 8) at at, the lowest first.
inline void PutLittleEndian(std::uint8_t* at, std::uint64_t value, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i, value >>= 8)
        at[i] = static_cast<std::uint8_t>(value);
}

inline std::uint16_t U16At(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(LittleEndianAt(bytes, 2)); }

// The value at pos; bytes past the end count as zero.
template <class Value>
Value ReadLittleEndian(ByteSource& source, std::uint32_t pos)
{
    std::uint8_t bytes[sizeof(Value)] = {};
    source.ReadAt(pos, bytes, sizeof bytes);
    return static_cast<Value>(LittleEndianAt(bytes, sizeof bytes));
}

inline std::uint16_t ReadU16(ByteSource& source, std::uint32_t pos) { return ReadLittleEndian<std::uint16_t>(source, pos); }
inline std::uint32_t ReadU32(ByteSource& source, std::uint32_t pos) { return ReadLittleEndian<std::uint32_t>(source, pos); }
inline std::uint64_t ReadU64(ByteSource& source, std::uint32_t pos) { return ReadLittleEndian<std::uint64_t>(source, pos); }

}  // namespace tavolin
