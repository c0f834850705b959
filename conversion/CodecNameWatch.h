#pragma once
// The input as a run reads it, searched for the codec name on the way: a run that
// must read every byte anyway then reads none of them twice.
#include "conversion/AsfProbes.h"
#include "platform/ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tavolin {

// Thrown out of a read once the search finds the name: the run that went on without
// it is then made again with it.
struct CodecNameFound {
    std::string Name;
};

class CodecNameWatch final : public ByteSource {
public:
    explicit CodecNameWatch(ByteSource& input) : input_(input), search_(input.Size()) {}

    std::uint64_t Size() const override { return input_.Size(); }
    // As the input has them; each throws CodecNameFound once the bytes read so far hold the name.
    std::size_t ReadAt(std::uint32_t pos, void* dst, std::size_t n) override;
    std::span<const std::uint8_t> Peek(std::uint32_t pos, std::size_t minBytes) override;

    // Searches what the run did not read; the name when found there.
    std::optional<std::string> SearchRest() { return search_.Advance(input_, input_.Size()); }

private:
    void SearchUpTo(std::uint64_t end);

    ByteSource& input_;
    CodecNameSearch search_;
};

}  // namespace tavolin
