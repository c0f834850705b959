#include "conversion/RunTags.h"

#include "conversion/InputTags.h"
#include "conversion/SampleCount.h"

namespace tavolin {

TagChunks ReadTagChunks(ByteSource& input, const AsfHeader& header, const WmaFormatRecord& format, Outlets& outlets)
{
    // A header cut short is read as far as the input holds it.
    const InputTags tags = ReadInputTags(input, header.Present ? header.DataObjectAt : input.Size());
    for (const std::string& name : tags.LeftOut)
        outlets.AppendLog("tag left out: " + name);
    return RenderTagChunks(SampleCount(header, format.SamplesPerSec), tags);
}

}  // namespace tavolin
