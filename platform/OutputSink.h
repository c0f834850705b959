#pragma once
// What a run writes its output to: bytes in order, the first ones written again once
// the rest is known, and a final name given only by Commit, so that a run that ends
// any other way leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <span>

namespace tavolin {

class OutputSink {
public:
    virtual ~OutputSink() = default;  // discards the output unless committed

    // Sequential write; throws PlatformError Write when the output takes no more.
    virtual void Write(const void* data, std::size_t n) = 0;

    // Writes the pieces in order, as Write would one after another.
    virtual void WritePieces(std::span<const std::span<const std::uint8_t>> pieces) = 0;

    // What is written next replaces the first bytes, for a header whose lengths are
    // known only after the rest is written.
    virtual void Rewind() = 0;

    // Gives the whole output its final name, replacing what was there. Throws
    // PlatformError Write or Create, and then leaves nothing behind.
    virtual void Commit() = 0;
};

}  // namespace tavolin
