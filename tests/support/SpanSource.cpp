#include "tests/support/SpanSource.h"

#include <algorithm>
#include <cstring>

namespace tavolin::test {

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

}  // namespace tavolin::test
