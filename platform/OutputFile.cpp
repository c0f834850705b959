#include "platform/OutputFile.h"

#include <algorithm>

// The buffer, its flush and the choice between copying pieces into it and writing them
// straight; each OS makes, writes and names the file.
namespace tavolin {
namespace {

constexpr std::size_t kDirectPieceBytes = 64 << 10;  // fewer are cheaper copied than written by themselves

}  // namespace

std::vector<char> OutputFile::ReservedBuffer()
{
    std::vector<char> buffer;
    buffer.reserve(kBufferSize);
    return buffer;
}

void OutputFile::Flush()
{
    const std::span<const std::uint8_t> whole(reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size());
    if (!whole.empty()) {
        WriteDirect({&whole, 1});
        sent_ = true;
    }
    buffer_.clear();
    at_ = 0;
}

void OutputFile::Rewind()
{
    if (sent_) {
        Flush();
        SeekToStart();
    }
    at_ = 0;
}

void OutputFile::Write(const void* data, std::size_t n)
{
    const auto* bytes = static_cast<const char*>(data);
    const std::size_t over = std::min(n, buffer_.size() - at_);  // what a rewind left to write over
    std::copy_n(bytes, over, buffer_.begin() + static_cast<std::ptrdiff_t>(at_));
    at_ += over;
    bytes += over;
    n -= over;
    while (n > 0) {
        if (buffer_.size() == kBufferSize)
            Flush();
        const std::size_t part = std::min(n, kBufferSize - buffer_.size());
        buffer_.insert(buffer_.end(), bytes, bytes + part);
        at_ = buffer_.size();
        bytes += part;
        n -= part;
    }
}

void OutputFile::WritePieces(std::span<const std::span<const std::uint8_t>> pieces)
{
    std::size_t total = 0;
    for (const auto& piece : pieces)
        total += piece.size();
    if (total < kDirectPieceBytes || at_ < buffer_.size()) {
        for (const auto& piece : pieces)
            Write(piece.data(), piece.size());
        return;
    }
    Flush();
    WriteDirect(pieces);
    sent_ = true;
}

}  // namespace tavolin
