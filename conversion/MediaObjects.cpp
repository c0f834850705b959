#include "conversion/MediaObjects.h"

namespace tavolin {

bool MediaObjectAssembler::Add(const PayloadView& payload, std::uint64_t room)
{
    if (payload.Compressed())
        return SubPayloads(payload.Data);
    if (!payload.HasObjectSize())  // nothing tells when the object is whole
        return false;
    Fragment(payload, room);
    return true;
}

// A compressed payload: one length byte before each whole media object.
bool MediaObjectAssembler::SubPayloads(std::span<const std::uint8_t> data)
{
    open_ = false;
    while (!data.empty()) {
        const std::size_t size = data[0];
        if (size + 1 > data.size())
            return false;
        if (WholeBlocks(size))
            sink_.Object(data.subspan(1, size));
        data = data.subspan(size + 1);
    }
    return true;
}

void MediaObjectAssembler::Fragment(const PayloadView& payload, std::uint64_t room)
{
    const std::span<const std::uint8_t> data = payload.Data;
    if (!(open_ && payload.Object == object_ && payload.Offset == joined_.size() && payload.ObjectSize == size_)) {
        open_ = false;
        // Only an object's first fragment can begin it; the input must be able to hold the rest.
        if (payload.Offset != 0 || !WholeBlocks(payload.ObjectSize) || payload.ObjectSize > room)
            return;
        if (data.size() == payload.ObjectSize) {
            sink_.Object(data);
            return;
        }
        open_ = true;
        object_ = payload.Object;
        size_ = payload.ObjectSize;
        sink_.Release();  // the views handed out may still point into joined_
        joined_.clear();
    }
    if (data.size() > size_ - joined_.size()) {
        open_ = false;
        return;
    }
    joined_.insert(joined_.end(), data.begin(), data.end());
    if (joined_.size() == size_) {
        open_ = false;
        sink_.Object(joined_);
    }
}

}  // namespace tavolin
