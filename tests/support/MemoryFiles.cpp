/*
 * Backs a run with a MemoryFolder instead of a disk. MemoryInput reads the named entry in place
 * through a SpanSource, and MemoryPlace hands out a MemoryOutput for every path asked. Each
 * MemoryOutput gathers its bytes privately until Commit stores them under its path, replacing any
 * entry already there. Outputs and the place hold references to the folder, so the folder must
 * outlive them.
 */
#include "tests/support/MemoryFiles.h"

#include "tests/support/SpanSource.h"

#include <algorithm>

namespace tavolin::test {
namespace {

class MemoryInput final : public RunInput {
public:
    MemoryInput(const ByteVector& bytes, const std::string& path) : bytes_(bytes), path_(path) {}

    const std::string& Path() const override { return path_; }
    std::uint64_t Size() const override { return bytes_.Size(); }
    std::size_t ReadAt(std::uint32_t pos, void* dst, std::size_t n) override { return bytes_.ReadAt(pos, dst, n); }
    std::span<const std::uint8_t> Peek(std::uint32_t pos, std::size_t minBytes) override
    {
        return bytes_.Peek(pos, minBytes);
    }
    // Nothing but the run touches the folder while it runs.
    void CheckUnchanged() override {}

private:
    SpanSource bytes_;
    std::string path_;
};

class MemoryOutput final : public OutputSink {
public:
    MemoryOutput(MemoryFolder& folder, const std::string& path) : folder_(folder), path_(path) {}

    // Over the bytes from the last rewind on, then past their end.
    void Write(const void* data, std::size_t n) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // Bytes up to the current end overwrite and the rest append: with 10 bytes held and at_ at
        // 8, writing 5 copies 2 over positions 8 and 9 and appends 3, leaving 13 bytes and at_ at
        // 13.
        const std::size_t over = std::min(n, bytes_.size() - at_);
        std::copy(bytes, bytes + over, bytes_.begin() + static_cast<std::ptrdiff_t>(at_));
        bytes_.insert(bytes_.end(), bytes + over, bytes + n);
        at_ += n;
    }

    void WritePieces(std::span<const std::span<const std::uint8_t>> pieces) override
    {
        for (const auto& piece : pieces)
            Write(piece.data(), piece.size());
    }

    void Rewind() override { at_ = 0; }

    // Nothing reaches the folder before this, so an output dropped without a commit leaves the
    // folder as it was.
    void Commit() override { folder_[path_] = std::move(bytes_); }

private:
    MemoryFolder& folder_;
    std::string path_;
    ByteVector bytes_;
    std::size_t at_ = 0;
};

class MemoryPlace final : public OutputPlace {
public:
    MemoryPlace(MemoryFolder& folder, const std::string& inputPath) : folder_(folder), inputPath_(inputPath) {}

    std::string OutputPath(const std::string& besideInput) const override { return besideInput; }

    // A name in memory is no file of a disk, and has no links nor second names.
    std::optional<FileIdentity> EarlierFile(const std::string&) override { return std::nullopt; }
    // A plain text comparison, so only the input's exact name counts as the input.
    bool IsTheInput(const std::string& path) override { return path == inputPath_; }

    std::unique_ptr<OutputSink> Create(const std::string& path) override
    {
        return std::make_unique<MemoryOutput>(folder_, path);
    }

private:
    MemoryFolder& folder_;
    std::string inputPath_;
};

}  // namespace

RunFiles MemoryRunFiles(MemoryFolder& folder, const std::string& inputName)
{
    // folder.at throws std::out_of_range when inputName is missing.
    return {std::make_unique<MemoryInput>(folder.at(inputName), inputName),
            std::make_unique<MemoryPlace>(folder, inputName)};
}

}  // namespace tavolin::test
