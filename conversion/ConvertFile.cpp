#include "ConvertFile.h"

#include "AsfProbes.h"
#include "Format.h"
#include "InputFile.h"
#include "Notices.h"
#include "OutputFile.h"
#include "WaveOutput.h"

namespace tavolin {
namespace {

// The label shows a name only up to its first zero character.
std::string ShownName(const std::string& name)
{
    return name.substr(0, name.find('\0'));
}

// Runs the conversion with both files open and returns the notice to show once they are released.
std::string Convert(const std::string& path, Outlets& outlets)
{
    InputFile input(path);
    TWmaStreamInfo info;
    info.CodecName = FindCodecName(input);
    outlets.ShowCodecName(ShownName(info.CodecName));
    outlets.SetVersionIndex(VersionIndexOf(info.CodecName));
    info.VersionIndex = outlets.VersionIndex();
    info.BlockExtra = info.VersionIndex == 0 ? 29 : 31;
    outlets.ClearLog();

    OutputFile output(WaveOutputPath(path));
    info.FileSize = static_cast<std::uint32_t>(input.Size());
    ReadBlockLayout(input, info);
    outlets.AppendLog(Format("size %d", static_cast<std::int32_t>(info.FileSize)));
    outlets.AppendLog(Format("byte/frame %d", info.BlockSize));
    if (!FindAudioFormat(input, info))
        return kNoticeNoAudioFormat;
    outlets.AppendLog(Format("byte/sec %d %X", static_cast<std::int32_t>(info.AvgBytesPerSec), info.AvgBytesPerSec));

    info.DataStart = info.HeaderSize + 77;
    outlets.AppendLog(Format("Start Add %d", static_cast<std::int32_t>(info.DataStart)));
    info.DataEnd = FindDataEnd(input, info);
    info.BlockCount = ComputeBlockCount(info);
    outlets.AppendLog(Format("cnt %d", info.BlockCount));
    std::vector<std::uint8_t> buffer = AllocateBlockBuffer(info);
    outlets.AppendLog(Format("mode %d sampling %d bpsample %d", static_cast<std::int16_t>(info.Channels),
                             static_cast<std::int32_t>(info.SamplesPerSec), static_cast<std::int16_t>(info.BitsPerSample)));

    info.DataLength = FixedStrideDataLength(info);
    WriteWaveHeader(output, info);
    CopyBlocks(input, output, info, buffer);
    output.Commit();
    return kNoticeEnd;
}

}  // namespace

void ConvertFile(const std::string& path, Outlets& outlets)
{
    outlets.ShowNotice(Convert(path, outlets));
}

}  // namespace tavolin
