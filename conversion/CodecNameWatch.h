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

class CodecNameWatch final : public ByteSource {
public:
    // Goes on with search from the first position it has not examined.
    CodecNameWatch(ByteSource& input, CodecNameSearch search) : input_(input), search_(search) {}

    std::uint64_t Size() const override { return input_.Size(); }
    // As the input has them; the bytes they read are searched until the name is found.
    std::size_t ReadAt(std::uint32_t pos, void* dst, std::size_t n) override;
    std::span<const std::uint8_t> Peek(std::uint32_t pos, std::size_t minBytes) override;

    // The name in what was read, or else in what the run did not read.
    std::optional<std::string> Name();

private:
    void SearchUpTo(std::uint64_t end);

    ByteSource& input_;
    CodecNameSearch search_;
    std::optional<std::string> found_;
};

}  // namespace tavolin
