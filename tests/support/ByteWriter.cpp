/*
 * Every write goes through Reserve, which grows the vector with zero bytes as needed, so writes
 * may come in any order and gaps read as 0.
 */
#include "tests/support/ByteWriter.h"

#include <algorithm>
#include <cstring>

namespace tavolin::test {

std::uint8_t* ByteWriter::Reserve(std::size_t at, std::size_t n)
{
    // The returned pointer is valid only until the next write that grows the vector.
    if (bytes_.size() < at + n)
        bytes_.resize(at + n);
    return bytes_.data() + at;
}

ByteWriter& ByteWriter::Put8(std::size_t at, std::uint8_t value)
{
    *Reserve(at, 1) = value;
    return *this;
}

ByteWriter& ByteWriter::Put16(std::size_t at, std::uint16_t value)
{
    Put8(at, static_cast<std::uint8_t>(value));
    // Writing the low byte first gives little-endian; Put32 and Put64 build on this the same way.
    return Put8(at + 1, static_cast<std::uint8_t>(value >> 8));
}

ByteWriter& ByteWriter::Put32(std::size_t at, std::uint32_t value)
{
    Put16(at, static_cast<std::uint16_t>(value));
    return Put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

ByteWriter& ByteWriter::Put64(std::size_t at, std::uint64_t value)
{
    Put32(at, static_cast<std::uint32_t>(value));
    return Put32(at + 4, static_cast<std::uint32_t>(value >> 32));
}

ByteWriter& ByteWriter::PutBytes(std::size_t at, const std::uint8_t* data, std::size_t n)
{
    // Skipping n == 0 keeps a null data pointer away from memcpy, but then nothing grows the
    // vector either.
    if (n > 0)
        std::memcpy(Reserve(at, n), data, n);
    return *this;
}

ByteWriter& ByteWriter::PutGuid(std::size_t at, const Guid& guid)
{
    return PutBytes(at, guid.Bytes.data(), guid.Bytes.size());
}

ByteWriter& ByteWriter::Fill(std::size_t at, std::size_t n, std::uint8_t value)
{
    std::fill_n(Reserve(at, n), n, value);
    return *this;
}

ByteWriter& ByteWriter::PutUtf16(std::size_t at, const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        Put16(at + 2 * i, static_cast<std::uint8_t>(text[i]));
    return *this;
}

ByteWriter& ByteWriter::Resize(std::size_t size)
{
    // Can shrink the vector as well as grow it.
    bytes_.resize(size);
    return *this;
}

}  // namespace tavolin::test
