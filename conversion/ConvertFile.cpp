#include "conversion/ConvertFile.h"

#include "conversion/AsfHeader.h"
#include "conversion/AsfPackets.h"
#include "conversion/AsfProbes.h"
#include "conversion/Notices.h"
#include "conversion/WaveOutput.h"
#include "platform/Format.h"
#include "platform/InputFile.h"
#include "platform/OutputFile.h"
#include "platform/PlatformError.h"

namespace tavolin {
namespace {

// The label shows a name only up to its first zero character.
std::string ShownName(const std::string& name)
{
    return name.substr(0, name.find('\0'));
}

std::string ModeLine(const TWmaStreamInfo& info)
{
    return Format("mode %d sampling %d bpsample %d", static_cast<std::int16_t>(info.Channels),
                  static_cast<std::int32_t>(info.SamplesPerSec), static_cast<std::int16_t>(info.BitsPerSample));
}

// The blocks at the fixed stride, after log lines 5 and 6 and the header.
void WriteFixedStrideBlocks(InputFile& input, OutputFile& output, TWmaStreamInfo& info, Outlets& outlets)
{
    info.BlockCount = ComputeBlockCount(info);
    outlets.AppendLog(Format("cnt %d", info.BlockCount));
    std::vector<std::uint8_t> buffer = AllocateBlockBuffer(info);
    outlets.AppendLog(ModeLine(info));
    info.DataLength = FixedStrideDataLength(info);
    WriteWaveHeader(output, info);
    CopyBlocks(input, output, info, buffer);
}

// The stream's media objects. One pass counts them while it copies them, so log
// lines 5 and 6 follow the copy and the header is written again with the lengths.
void WriteMediaObjects(InputFile& input, OutputFile& output, const AsfBlockPlan& plan, TWmaStreamInfo& info,
                       Outlets& outlets)
{
    WriteWaveHeader(output, info);
    const AsfCopied copied = CopyMediaObjects(input, output, plan);
    // Packets that all held one block at the fixed offset were the fixed-stride copy: count as it does.
    info.BlockCount = copied.FixedLayoutHeld ? ComputeBlockCount(info) : static_cast<std::int32_t>(copied.Blocks);
    info.DataLength = copied.Bytes;
    outlets.AppendLog(Format("cnt %d", info.BlockCount));
    if (info.DataLength < plan.BlockAlign)  // not one whole block
        throw PlatformError(ErrorKind::Range);
    outlets.AppendLog(ModeLine(info));
    output.Rewind();
    WriteWaveHeader(output, info);
}

// Runs the conversion with both files open and returns the notice to show once they are released.
Notice Convert(const std::string& path, Outlets& outlets, CodePage codePage)
{
    InputFile input(path);
    TWmaStreamInfo info;
    info.CodecName = FindCodecName(input);
    outlets.ShowCodecName(ShownName(info.CodecName));
    outlets.SetVersionIndex(VersionIndexOf(info.CodecName));
    info.VersionIndex = outlets.VersionIndex();
    info.BlockExtra = info.VersionIndex == 0 ? 29 : 31;
    outlets.ClearLog();
    // Read before the output exists, so that a protected file leaves nothing behind.
    const AsfHeader header = ReadAsfHeader(input);
    if (header.Protected)
        return Notice::Protected;

    OutputFile output(WaveOutputPath(path, codePage));
    info.FileSize = static_cast<std::uint32_t>(input.Size());
    ReadBlockLayout(input, info);
    // Decided before the block size is shown: the packets may prove the fixed layout wrong.
    const AsfBlockPlan plan = PlanBlocks(input, header, info);
    if (plan.FromPackets)
        info.BlockSize = plan.BlockAlign;
    outlets.AppendLog(Format("size %d", static_cast<std::int32_t>(info.FileSize)));
    outlets.AppendLog(Format("byte/frame %d", info.BlockSize));
    if (!FindAudioFormat(input, info) && !TakeStreamFormat(input, header, info))
        return Notice::NoAudioFormat;
    outlets.AppendLog(Format("byte/sec %d %X", static_cast<std::int32_t>(info.AvgBytesPerSec), info.AvgBytesPerSec));

    info.DataStart = info.HeaderSize + 77;
    outlets.AppendLog(Format("Start Add %d", static_cast<std::int32_t>(info.DataStart)));
    info.DataEnd = FindDataEnd(input, info);
    if (plan.FromPackets)
        WriteMediaObjects(input, output, plan, info, outlets);
    else
        WriteFixedStrideBlocks(input, output, info, outlets);
    output.Commit();
    return Notice::End;
}

}  // namespace

void ConvertFile(const std::string& path, Outlets& outlets, CodePage codePage)
{
    outlets.ShowNotice(Convert(path, outlets, codePage));
}

}  // namespace tavolin
