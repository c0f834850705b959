#pragma once
// The input as the readers see it: bytes at absolute positions, from a file or
// from memory, so that reading ASF needs no file of its own.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tavolin {

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Every read is measured against this size.
    virtual std::uint64_t Size() const = 0;

    // Copies up to n bytes at pos into dst and returns how many it copied. A read
    // that meets Size() returns fewer and leaves the rest of dst unchanged.
    virtual std::size_t ReadAt(std::uint32_t pos, void* dst, std::size_t n) = 0;

    // The bytes from pos on: at least minBytes, or what the source still holds when
    // less; how many more depends on the source. Empty at or past the end. Valid
    // until the next read.
    virtual std::span<const std::uint8_t> Peek(std::uint32_t pos, std::size_t minBytes) = 0;
};

}  // namespace tavolin
