#pragma once
// Writes little-endian values at any offset of a growing byte vector.
#include "conversion/Guid.h"
#include "tests/support/TestFiles.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavolin::test {

class ByteWriter {
public:
    ByteWriter& Put8(std::size_t at, std::uint8_t value);
    ByteWriter& Put16(std::size_t at, std::uint16_t value);
    ByteWriter& Put32(std::size_t at, std::uint32_t value);
    ByteWriter& Put64(std::size_t at, std::uint64_t value);
    ByteWriter& PutBytes(std::size_t at, const std::uint8_t* data, std::size_t n);
    ByteWriter& PutGuid(std::size_t at, const Guid& guid);
    ByteWriter& Fill(std::size_t at, std::size_t n, std::uint8_t value);
    // The text as UTF-16LE units, each byte of text one unit.
    ByteWriter& PutUtf16(std::size_t at, const std::string& text);
    ByteWriter& Resize(std::size_t size);

    std::size_t Size() const { return bytes_.size(); }
    const ByteVector& Bytes() const { return bytes_; }

private:
    std::uint8_t* Reserve(std::size_t at, std::size_t n);
    ByteVector bytes_;
};

}  // namespace tavolin::test
