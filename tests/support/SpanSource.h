#pragma once
// Bytes already in memory as the readers' input, read in place.
#include "platform/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavolin::test {

// The bytes must outlive the source.
class SpanSource final : public ByteSource {
public:
    explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t Size() const override { return bytes_.size(); }
    std::size_t ReadAt(std::uint32_t pos, void* dst, std::size_t n) override;
    std::span<const std::uint8_t> Peek(std::uint32_t pos, std::size_t minBytes) override;

private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace tavolin::test
