#pragma once
// The tags a run keeps: read from the input's Header Object, the ones left out
// logged, and rendered as the chunks the WAVE header carries.
#include "conversion/AsfHeader.h"
#include "conversion/Outlets.h"
#include "conversion/TagChunks.h"
#include "conversion/WmaFormatRecord.h"
#include "platform/ByteSource.h"

namespace tavolin {

TagChunks ReadTagChunks(ByteSource& input, const AsfHeader& header, const WmaFormatRecord& format, Outlets& outlets);

}  // namespace tavolin
