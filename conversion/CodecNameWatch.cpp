#include "conversion/CodecNameWatch.h"

#include <algorithm>
#include <cstring>

namespace tavolin {
namespace {

// How far before a read the search may still stand and be served by the same read:
// a marker that crosses the end of one read-ahead window is then found in the next.
constexpr std::uint64_t kLookBehind = 64;

}  // namespace

std::span<const std::uint8_t> CodecNameWatch::Peek(std::uint32_t pos, std::size_t minBytes)
{
    if (!found_) {
        const std::uint64_t behind = pos > search_.Next() ? pos - search_.Next() : 0;
        const auto back = static_cast<std::uint32_t>(behind <= kLookBehind ? behind : 0);
        const auto bytes = input_.Peek(pos - back, minBytes + back);
        SearchUpTo(pos - back + bytes.size());
    }
    // The search read within what the input already holds, unless it found a marker.
    return input_.Peek(pos, minBytes);
}

std::size_t CodecNameWatch::ReadAt(std::uint32_t pos, void* dst, std::size_t n)
{
    const auto bytes = Peek(pos, n);
    if (bytes.size() >= n || pos + bytes.size() >= Size()) {
        const std::size_t got = std::min(n, bytes.size());
        if (got > 0)
            std::memcpy(dst, bytes.data(), got);
        return got;
    }
    // More than the input's read-ahead holds at once: read straight, then search those bytes.
    const std::size_t got = input_.ReadAt(pos, dst, n);
    SearchUpTo(std::uint64_t{pos} + got);
    return got;
}

std::optional<std::string> CodecNameWatch::Name()
{
    SearchUpTo(input_.Size());
    return found_;
}

void CodecNameWatch::SearchUpTo(std::uint64_t end)
{
    if (!found_)
        found_ = search_.Advance(input_, end);
}

}  // namespace tavolin
