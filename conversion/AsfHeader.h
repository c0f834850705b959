#pragma once
// What the Header Object's children say about the input: the packet size, the
// WMA audio stream and its format record, and whether the content is protected;
// and where the Data Object that the fixed offsets point at ends.
#include "conversion/WmaFormatRecord.h"
#include "platform/ByteSource.h"

#include <cstdint>
#include <optional>

namespace tavolin {

// The first audio stream whose format record is WMA (tag 0x0161).
struct AsfAudioStream {
    std::uint8_t Number = 0;  // low 7 bits of the stream's flags
    std::uint16_t BlockAlign = 0;
    std::optional<WmaFormatRecord> Format;  // only a record FindAudioFormat would accept: 1 or 2 channels
};

// A Data Object where the fixed offsets say one stands.
struct AsfDataObject {
    std::uint64_t End = 0;  // when its size is sound, cut to the input; else the input's end
};

struct AsfHeader {
    bool Present = false;          // a Header Object at 0 that the input holds whole
    // The low half of the Header Object's size, read once: where the Data Object
    // should stand, and where the fixed offsets count from.
    std::uint32_t DataObjectAt = 0;
    bool Protected = false;        // a content-encryption object among the children or in their extension
    std::uint32_t PacketSize = 0;  // from File Properties when every packet has one size; else 0
    // How long the file plays, preroll included, in 100-ns units, and the preroll in
    // milliseconds; from File Properties, 0 where a broadcast's File Properties say nothing.
    std::uint64_t PlayDuration = 0;
    std::uint64_t Preroll = 0;
    std::optional<AsfAudioStream> Audio;
    std::optional<AsfDataObject> DataObject;  // when a Data Object's GUID stands at DataObjectAt

    // Where the data the fixed offsets describe ends: the Data Object's end, else the input's.
    std::uint64_t DataEnd(std::uint64_t inputEnd) const { return DataObject ? DataObject->End : inputEnd; }
};

// Walks the Header Object's children in order; a damaged child ends the walk
// and what was read before it stands.
AsfHeader ReadAsfHeader(ByteSource& input);

}  // namespace tavolin
