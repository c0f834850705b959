#include "conversion/RunRecord.h"

#include <utility>

namespace tavolin {
namespace {

// The record the pattern search finds, or else the WMA stream's.
std::optional<WmaFormatRecord> AudioFormat(ByteSource& input, const AsfHeader& header)
{
    // The search first, even over the stream's own record: where earlier bytes match, theirs are the values the output carries.
    if (std::optional<WmaFormatRecord> record = FindAudioFormat(input))
        return record;
    return header.Audio ? header.Audio->Format : std::nullopt;
}

}  // namespace

std::optional<std::string> CodecNameInFirstWindow(ByteSource& input, CodecNameSearch& search)
{
    const std::size_t window = input.Peek(0, CodecMarker.Bytes.size()).size();
    return search.Advance(input, window);
}

RunRecord ProbeInput(ByteSource& input, std::string codecName, CodecVersion version)
{
    RunRecord record;
    record.CodecName = std::move(codecName);
    record.Version = version;
    record.InputSize = input.Size();
    record.Header = ReadAsfHeader(input);
    if (record.Header.Protected)
        return record;
    record.Stride = ReadFixedStride(input, record.Header, version);
    // Decided before the block size is shown: the packets may prove the fixed layout wrong.
    record.Plan = DecideBlockCopy(input, record.Header, record.Stride);
    record.Format = AudioFormat(input, record.Header);
    return record;
}

}  // namespace tavolin
