#pragma once
// Joins one stream's payloads into its whole media objects.
#include "conversion/AsfPackets.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavolin {

// Takes the whole media objects in order. A view stays valid until Release, which
// comes before the bytes it points into can change.
class MediaObjectSink {
public:
    virtual ~MediaObjectSink() = default;
    virtual void Object(std::span<const std::uint8_t> bytes) = 0;
    virtual void Release() = 0;
};

// Fragments are joined only when they arrive in order without gaps; an object that
// is cut, overlapped or no whole number of blocks is dropped.
class MediaObjectAssembler {
public:
    MediaObjectAssembler(std::uint16_t blockAlign, MediaObjectSink& sink) : blockAlign_(blockAlign), sink_(sink) {}

    // A payload of the stream; room is how many bytes the data holds from its bytes on.
    // False when the payload cannot be read as media objects, which ends the walk.
    bool Add(const PayloadView& payload, std::uint64_t room);

private:
    bool SubPayloads(std::span<const std::uint8_t> data);
    void Fragment(const PayloadView& payload, std::uint64_t room);
    bool WholeBlocks(std::size_t size) const { return size > 0 && size % blockAlign_ == 0; }

    std::uint16_t blockAlign_;
    MediaObjectSink& sink_;
    bool open_ = false;  // an object begun and not yet whole
    std::uint32_t object_ = 0;
    std::uint32_t size_ = 0;
    std::vector<std::uint8_t> joined_;
};

}  // namespace tavolin
