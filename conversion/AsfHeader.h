#pragma once
// What the Header Object's children say about the input: the packet size, the
// WMA audio stream and its format record, and whether the content is protected.
#include "conversion/WmaStreamInfo.h"
#include "platform/InputFile.h"

#include <cstdint>
#include <optional>

namespace tavolin {

// The first audio stream whose format record is WMA (tag 0x0161).
struct AsfAudioStream {
    std::uint8_t Number = 0;  // low 7 bits of the stream's flags
    std::uint32_t RecordAt = 0;  // where its format record stands in the input
    std::uint16_t BlockAlign = 0;
};

struct AsfHeader {
    bool Present = false;          // a Header Object at 0 that the input holds whole
    std::uint32_t Size = 0;        // where the Data Object should stand; cut to the input when not Present
    bool Protected = false;        // a content-encryption object among the children
    std::uint32_t PacketSize = 0;  // from File Properties when every packet has one size; else 0
    std::optional<AsfAudioStream> Audio;
};

// Walks the Header Object's children in order; a damaged child ends the walk
// and what was read before it stands.
AsfHeader ReadAsfHeader(InputFile& input);

// Fills the six format values from the header's WMA stream; false when it has none.
bool TakeStreamFormat(InputFile& input, const AsfHeader& header, TWmaStreamInfo& info);

}  // namespace tavolin
