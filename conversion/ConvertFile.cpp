#include "conversion/ConvertFile.h"

#include "conversion/AsfHeader.h"
#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "conversion/BlockCopy.h"
#include "conversion/Notices.h"
#include "conversion/WaveOutput.h"
#include "platform/FileIdentity.h"
#include "platform/Format.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/PlatformError.h"

#include <optional>
#include <vector>

namespace tavolin {
namespace {

// The label shows a name only up to its first zero character.
std::string ShownName(const std::string& name)
{
    return name.substr(0, name.find('\0'));
}

std::string ModeLine(const TWmaStreamInfo& info)
{
    return Format("mode %d sampling %d bpsample %d", static_cast<std::int16_t>(info.Format.Channels),
                  static_cast<std::int32_t>(info.Format.SamplesPerSec),
                  static_cast<std::int16_t>(info.Format.BitsPerSample));
}

// The record the pattern search finds, or else the WMA stream's.
std::optional<WmaFormatRecord> AudioFormat(InputFile& input, const AsfHeader& header)
{
    if (std::optional<WmaFormatRecord> record = FindAudioFormat(input))
        return record;
    return header.Audio ? header.Audio->Format : std::nullopt;
}

// The count of the run's copy. The media objects are counted as they are written,
// after room for the header; the fixed stride is counted before anything is written.
BlockTally CountBlocks(InputFile& input, OutputFile& output, const CopyPlan& plan, const TWmaStreamInfo& info)
{
    if (plan.Copy == BlockCopy::FixedStride)
        return FixedStrideTally(info.DataStart, info.DataEnd, info.BlockSize, info.BlockExtra);
    WriteWaveHeader(output, info);
    return CopyMediaObjects(input, output, plan, info);
}

// The output once the blocks are counted and checked: the fixed-stride blocks after
// the header, or the header again over the media objects, now with their lengths.
void FinishOutput(InputFile& input, OutputFile& output, const CopyPlan& plan, const TWmaStreamInfo& info,
                  Outlets& outlets)
{
    if (plan.Copy == BlockCopy::FixedStride) {
        std::vector<std::uint8_t> buffer = AllocateBlockBuffer(static_cast<std::uint32_t>(info.BlockSize));
        outlets.AppendLog(ModeLine(info));
        WriteWaveHeader(output, info);
        CopyBlocks(input, output, info, buffer);
    } else {
        outlets.AppendLog(ModeLine(info));
        output.Rewind();
        WriteWaveHeader(output, info);
    }
    input.CheckUnchanged();
    output.Commit();
}

// Runs the conversion with both files open and returns the notice to show once they are released.
Notice Convert(const std::string& path, Outlets& outlets, CodePage codePage, ConversionResult& result)
{
    InputFile input(path);
    // Refused before anything is shown: no position in the run could reach its end.
    if (input.Size() >= kPositionLimit)
        throw PlatformError(ErrorKind::InputTooLarge, path);
    TWmaStreamInfo info;
    info.CodecName = FindCodecName(input);
    outlets.ShowCodecName(ShownName(info.CodecName));
    outlets.SetVersionIndex(VersionIndexOf(info.CodecName));
    info.VersionIndex = outlets.VersionIndex();
    info.BlockExtra = info.VersionIndex == 0 ? kBlockGapVersion8 : kBlockGapVersion9;
    outlets.ClearLog();
    // Read before the output exists, so that a protected file leaves nothing behind.
    const AsfHeader header = ReadAsfHeader(input);
    if (header.Protected)
        return Notice::Protected;

    const std::string outputPath = WaveOutputPath(path, codePage);
    // A link or a second name of the input at the output's name: the output would take its place.
    if (const std::optional<FileIdentity> atOutput = IdentifyFile(outputPath); atOutput && atOutput == input.Identity())
        throw PlatformError(ErrorKind::ReplacesInput, outputPath, path);
    OutputFile output(outputPath);
    info.FileSize = static_cast<std::uint32_t>(input.Size());
    const BlockLayout layout = ReadBlockLayout(input);
    info.HeaderSize = layout.HeaderSize;
    info.BlockSize = layout.BlockSize;
    // Decided before the block size is shown: the packets may prove the fixed layout wrong.
    const CopyPlan plan = DecideBlockCopy(input, header, info);
    if (plan.Copy != BlockCopy::FixedStride)
        info.BlockSize = plan.BlockAlign;
    outlets.AppendLog(Format("size %d", static_cast<std::int32_t>(info.FileSize)));
    outlets.AppendLog(Format("byte/frame %d", info.BlockSize));
    const std::optional<WmaFormatRecord> format = AudioFormat(input, header);
    if (!format)
        return Notice::NoAudioFormat;
    info.Format = *format;
    outlets.AppendLog(Format("byte/sec %d %X", static_cast<std::int32_t>(info.Format.AvgBytesPerSec),
                             info.Format.AvgBytesPerSec));

    info.DataStart = info.HeaderSize + kDataStartAfterHeader;
    outlets.AppendLog(Format("Start Add %d", static_cast<std::int32_t>(info.DataStart)));
    info.DataEnd = header.DataEnd;
    const BlockTally tally = CountBlocks(input, output, plan, info);
    info.BlockCount = tally.Count;
    info.DataLength = tally.DataLength;
    result.SkippedPackets = tally.SkippedPackets;
    outlets.AppendLog(Format("cnt %d", info.BlockCount));
    if (const std::optional<Notice> notice = CheckBlocks(info.BlockSize, tally, outputPath))
        return *notice;
    FinishOutput(input, output, plan, info, outlets);
    return Notice::End;
}

}  // namespace

ConversionResult ConvertFile(const std::string& path, Outlets& outlets, CodePage codePage)
{
    ConversionResult result;
    outlets.ShowNotice(Convert(path, outlets, codePage, result));
    return result;
}

}  // namespace tavolin
