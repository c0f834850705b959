#pragma once
// The tags a run keeps: read from the input's Header Object, the ones left out
// logged, and rendered as the chunks the WAVE header carries.
#include "conversion/AsfHeader.h"
#include "conversion/Outlets.h"
#include "conversion/WmaFormatRecord.h"
#include "platform/ByteSource.h"

#include <cstdint>
#include <vector>

namespace tavolin {

// Whole chunks, each of an even length; empty when nothing is kept.
using TagChunks = std::vector<std::uint8_t>;

TagChunks ReadTagChunks(ByteSource& input, const AsfHeader& header, const WmaFormatRecord& format, Outlets& outlets);

}  // namespace tavolin
