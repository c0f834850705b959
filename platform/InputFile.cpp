#include "platform/InputFile.h"

#include <algorithm>
#include <cstring>

// The read-ahead window and the values on top of it; each OS opens the file and
// reads exactly the bytes asked for.
namespace tavolin {
namespace {

constexpr std::size_t kWindowSize = 1 << 20;

}  // namespace

void InputFile::Fill(std::uint64_t pos)
{
    // No more than the file holds: a small input costs no zero-filled megabyte.
    window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kWindowSize, size_ - pos)));
    windowLength_ = 0;
    ReadExactly(pos, window_.data(), window_.size());
    windowStart_ = pos;
    windowLength_ = window_.size();
}

std::span<const std::uint8_t> InputFile::Peek(std::uint32_t pos, std::size_t minBytes)
{
    if (pos >= size_)
        return {};
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(minBytes, size_ - pos));
    const bool covered = pos >= windowStart_ && pos + wanted <= windowStart_ + windowLength_;
    if (!covered)
        Fill(pos);
    const std::size_t offset = static_cast<std::size_t>(pos - windowStart_);
    return {window_.data() + offset, windowLength_ - offset};
}

std::size_t InputFile::ReadAt(std::uint32_t pos, void* dst, std::size_t n)
{
    if (pos >= size_)
        return 0;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(n, size_ - pos));
    if (wanted > kWindowSize) {
        ReadExactly(pos, static_cast<std::uint8_t*>(dst), wanted);
        return wanted;
    }
    const auto bytes = Peek(pos, wanted);
    std::memcpy(dst, bytes.data(), wanted);
    return wanted;
}

std::uint16_t ReadU16(InputFile& input, std::uint32_t pos)
{
    std::uint8_t b[2] = {};
    input.ReadAt(pos, b, sizeof b);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::uint32_t ReadU32(InputFile& input, std::uint32_t pos)
{
    std::uint8_t b[4] = {};
    input.ReadAt(pos, b, sizeof b);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint64_t ReadU64(InputFile& input, std::uint32_t pos)
{
    return ReadU32(input, pos) | static_cast<std::uint64_t>(ReadU32(input, pos + 4)) << 32;
}

}  // namespace tavolin
