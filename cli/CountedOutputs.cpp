/*
 * Wraps each sink that the wrapped place creates, so that the shared counter follows the output's
 * length. Writes advance a position, a rewind moves it back to zero, and the counter keeps the
 * furthest position reached. Each new sink resets the counter.
 */
#include "cli/CountedOutputs.h"

#include <algorithm>

namespace tavolin {
namespace {

// The size is the furthest the writes reached: a rewound header is written over, not added.
class CountedSink final : public OutputSink {
public:
    CountedSink(std::unique_ptr<OutputSink> sink, std::uint64_t& size) : sink_(std::move(sink)), size_(size)
    {
        size_ = 0;
    }

    void Write(const void* data, std::size_t n) override
    {
        sink_->Write(data, n);
        Advance(n);
    }

    void WritePieces(std::span<const std::span<const std::uint8_t>> pieces) override
    {
        sink_->WritePieces(pieces);
        for (const auto& piece : pieces)
            Advance(piece.size());
    }

    void Rewind() override
    {
        sink_->Rewind();
        at_ = 0;
    }

    void Commit() override { sink_->Commit(); }

private:
    void Advance(std::size_t n)
    {
        at_ += n;
        // After 1000 bytes, a rewind and a 44-byte header, the size stays 1000.
        size_ = std::max(size_, at_);
    }

    std::unique_ptr<OutputSink> sink_;
    std::uint64_t& size_;
    std::uint64_t at_ = 0;
};

}  // namespace

std::unique_ptr<OutputSink> CountedOutputs::Create(const std::string& path)
{
    return std::make_unique<CountedSink>(place_->Create(path), size_);
}

}  // namespace tavolin
