/*
 * Serves TagLib's reads from the run's ByteSource up to an end fixed at construction. seek only
 * moves a position, readBlock reads at it and advances by what the source returned, and length
 * reports the end.
 */
#include "conversion/TagStream.h"

#include "conversion/AsfLayout.h"

#include <algorithm>
#include <limits>

namespace tavolin {
namespace {

// Where the library's positions end: a long is 32 bits on Windows and on i686.
constexpr std::uint64_t kLongLimit = std::numeric_limits<long>::max();

}  // namespace

// The end is the smallest of the given end, the source's size, one below kPositionLimit and the
// largest long, so length always fits its long.
TagStream::TagStream(ByteSource& source, std::uint64_t end)
    : source_(source), end_(std::min({end, source.Size(), kPositionLimit - 1, kLongLimit}))
{
}

TagLib::FileName TagStream::name() const
{
    return "";
}

TagLib::ByteVector TagStream::readBlock(unsigned long length)
{
    if (position_ >= end_)
        return {};
    // Asks for no more than remains before the end: with 10 bytes left, a request for 4096 reads
    // 10.
    const auto wanted = static_cast<unsigned int>(std::min<std::uint64_t>(length, end_ - position_));
    TagLib::ByteVector block(wanted, '\0');
    const std::size_t got = source_.ReadAt(static_cast<std::uint32_t>(position_), block.data(), wanted);
    // Shrinks the block to what the source returned, so a short read gives a short block and moves
    // the position only by that much.
    block.resize(static_cast<unsigned int>(got));
    position_ += got;
    return block;
}

void TagStream::seek(long offset, Position from)
{
    const std::int64_t base = from == Beginning ? 0 : from == Current ? static_cast<std::int64_t>(position_) : length();
    // A seek before the start clamps to 0. One past the end is kept, and the next readBlock then
    // returns an empty block.
    position_ = static_cast<std::uint64_t>(std::max<std::int64_t>(0, base + offset));
}

long TagStream::tell() const
{
    // A seek past the largest long still reports that largest long.
    return static_cast<long>(std::min(position_, kLongLimit));
}

long TagStream::length()
{
    return static_cast<long>(end_);
}

}  // namespace tavolin
