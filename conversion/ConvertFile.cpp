#include "conversion/ConvertFile.h"

#include "conversion/AsfHeader.h"
#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "conversion/BlockCopy.h"
#include "conversion/CodecNameWatch.h"
#include "conversion/CodecVersion.h"
#include "conversion/ConversionError.h"
#include "conversion/DeferredOutlets.h"
#include "conversion/OutputName.h"
#include "conversion/Progress.h"
#include "conversion/RunTags.h"
#include "conversion/WaveHeader.h"
#include "platform/Format.h"

#include <exception>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace tavolin {
namespace {

// The label shows a name only up to its first zero character.
std::string ShownName(const std::string& name)
{
    return name.substr(0, name.find('\0'));
}

std::string ModeLine(const WmaFormatRecord& format)
{
    return Format("mode %d sampling %d bpsample %d", static_cast<std::int16_t>(format.Channels),
                  static_cast<std::int32_t>(format.SamplesPerSec), static_cast<std::int16_t>(format.BitsPerSample));
}

// The record the pattern search finds, or else the WMA stream's.
std::optional<WmaFormatRecord> AudioFormat(ByteSource& input, const AsfHeader& header)
{
    // The search first, even over the stream's own record: where earlier bytes match, theirs are the values the output carries.
    if (std::optional<WmaFormatRecord> record = FindAudioFormat(input))
        return record;
    return header.Audio ? header.Audio->Format : std::nullopt;
}

// How a run ends; the output path is added once the output is kept.
ConversionResult Ending(Notice notice, std::uint32_t skippedPackets = 0)
{
    ConversionResult result;
    result.Notice = notice;
    result.SkippedPackets = skippedPackets;
    return result;
}

// Logs the count; then a fault ends the run with its error, or no whole block with its notice.
std::optional<Notice> ReportCount(Outlets& outlets, std::int32_t blockSize, const BlockTally& tally,
                                  const TagChunks& tags, const std::string& outputPath)
{
    outlets.AppendLog(Format("cnt %d", tally.Count));
    CheckBlockFaults(blockSize, tally, kWaveHeaderSize + tags.BeforeData.size() + tags.AfterDataSize(tally.DataLength),
                     outputPath);
    return BlockNotice(tally);
}

// Counted and checked before anything is written; then the header and the blocks.
ConversionResult WriteFixedStride(ByteSource& input, OutputSink& output, const FixedStride& stride,
                                  const WmaFormatRecord& format, const TagChunks& tags, const std::string& outputPath,
                                  Outlets& outlets, Progress& progress)
{
    const BlockTally tally = FixedStrideTally(stride.DataStart, stride.DataEnd, stride.BlockSize, stride.BlockExtra);
    if (const std::optional<Notice> notice = ReportCount(outlets, stride.BlockSize, tally, tags, outputPath))
        return Ending(*notice);
    std::vector<std::uint8_t> buffer = AllocateBlockBuffer(static_cast<std::uint32_t>(stride.BlockSize));
    outlets.AppendLog(ModeLine(format));
    WriteWaveHeader(output, format, static_cast<std::uint16_t>(stride.BlockSize), tally.DataLength, tags.BeforeData,
                    tags.AfterDataSize(tally.DataLength));
    CopyFixedStride(input, output, stride, buffer, progress);
    WriteChunksAfterData(output, tags, tally.DataLength);
    progress.Finish();
    return Ending(Notice::End);
}

// Counted as they are written after room for the header; then the header again, with their length.
// The chunks before the data are the same both times, so that the header keeps its size.
ConversionResult WriteMediaObjects(ByteSource& input, OutputSink& output, const MediaObjectsCopy& copy,
                                   const WmaFormatRecord& format, const TagChunks& tags, const std::string& outputPath,
                                   Outlets& outlets, Progress& progress)
{
    WriteWaveHeader(output, format, copy.BlockAlign, 0, tags.BeforeData);
    const BlockTally tally = CopyMediaObjects(input, output, copy, progress);
    // Reported before the count, so that a window closed late in the walk still stops the run.
    progress.Finish();
    if (const std::optional<Notice> notice = ReportCount(outlets, copy.BlockAlign, tally, tags, outputPath))
        return Ending(*notice, tally.SkippedPackets);
    outlets.AppendLog(ModeLine(format));
    WriteChunksAfterData(output, tags, tally.DataLength);
    output.Rewind();
    WriteWaveHeader(output, format, copy.BlockAlign, tally.DataLength, tags.BeforeData,
                    tags.AfterDataSize(tally.DataLength));
    return Ending(Notice::End, tally.SkippedPackets);
}

ConversionResult WriteBlocks(ByteSource& input, OutputSink& output, const CopyPlan& plan, const WmaFormatRecord& format,
                             const TagChunks& tags, const std::string& outputPath, Outlets& outlets,
                             Progress& progress)
{
    if (const auto* stride = std::get_if<FixedStride>(&plan))
        return WriteFixedStride(input, output, *stride, format, tags, outputPath, outlets, progress);
    if (const auto* objects = std::get_if<MediaObjectsCopy>(&plan))
        return WriteMediaObjects(input, output, *objects, format, tags, outputPath, outlets, progress);
    // Not one block to take: a count of none, which ends the run.
    return Ending(*ReportCount(outlets, 0, BlockTally{}, tags, outputPath));
}

// What a run did by its notice: the output it wrote, if it ended well, is not kept yet.
struct Attempt {
    ConversionResult Result;
    std::unique_ptr<OutputSink> Output;
};

// Shows the codec name and gives the version the outlets read back; the log starts afresh.
CodecVersion ShowCodec(Outlets& outlets, const std::string& codecName)
{
    outlets.ShowCodecName(ShownName(codecName));
    outlets.SetVersionIndex(VersionIndexOf(codecName));
    const CodecVersion version = outlets.VersionIndex();
    outlets.ClearLog();
    return version;
}

// The run after the codec name, reading bytes, which are input's, up to the notice.
Attempt Run(ByteSource& bytes, RunInput& input, OutputPlace& outputs, Outlets& outlets, CodePage codePage,
            CodecVersion version, RunOptions options)
{
    const std::string& path = input.Path();
    // Read before the output exists, so that a protected file leaves nothing behind.
    const AsfHeader header = ReadAsfHeader(bytes);
    if (header.Protected)
        return {Ending(Notice::Protected), nullptr};

    const std::string outputPath = WaveOutputPath(path, codePage);
    // A link or a second name of the input at the output's name: the output would take its place.
    if (outputs.IsTheInput(outputPath))
        throw ConversionError(ConversionErrorKind::ReplacesInput, outputPath, path);
    std::unique_ptr<OutputSink> output = outputs.Create(outputPath);
    const FixedStride stride = ReadFixedStride(bytes, header, version);
    // Decided before the block size is shown: the packets may prove the fixed layout wrong.
    const CopyPlan plan = DecideBlockCopy(bytes, header, stride);
    outlets.AppendLog(Format("size %d", static_cast<std::int32_t>(input.Size())));
    outlets.AppendLog(Format("byte/frame %d", ShownBlockSize(plan)));
    const std::optional<WmaFormatRecord> format = AudioFormat(bytes, header);
    if (!format)
        return {Ending(Notice::NoAudioFormat), nullptr};
    outlets.AppendLog(
        Format("byte/sec %d %X", static_cast<std::int32_t>(format->AvgBytesPerSec), format->AvgBytesPerSec));
    outlets.AppendLog(Format("Start Add %d", static_cast<std::int32_t>(stride.DataStart)));

    const TagChunks tags = options.KeepTags ? ReadTagChunks(input, header, *format, outlets) : TagChunks{};
    Progress progress(outlets, input.Size());
    ConversionResult result = WriteBlocks(bytes, *output, plan, *format, tags, outputPath, outlets, progress);
    if (result.Notice != Notice::End)
        return {result, nullptr};
    result.OutputPath = outputPath;
    return {result, std::move(output)};
}

// Gives the output its name, unless the input changed meanwhile.
ConversionResult Keep(Attempt attempt, RunInput& input)
{
    if (attempt.Output) {
        input.CheckUnchanged();
        attempt.Output->Commit();
    }
    return attempt.Result;
}

ConversionResult ConvertKnowingCodec(RunInput& input, OutputPlace& outputs, Outlets& outlets, CodePage codePage,
                                     RunOptions options, const std::string& codecName)
{
    const CodecVersion version = ShowCodec(outlets, codecName);
    return Keep(Run(input, input, outputs, outlets, codePage, version, options), input);
}

// Runs the conversion with both files open, up to the notice. The codec name may
// lie anywhere in the input, so the run first goes on as if it held none, searching
// the bytes it reads, and shows what it did once the search has ended. Only where the
// name turns up, or the outlets read back another version, is the run made again.
ConversionResult Convert(RunInput& input, OutputPlace& outputs, Outlets& outlets, CodePage codePage, RunOptions options)
{
    // Refused before anything is shown: no position in the run could reach its end.
    if (input.Size() >= kPositionLimit)
        throw ConversionError(ConversionErrorKind::InputTooLarge, input.Path());
    const CodecVersion assumedVersion = VersionIndexOf({});
    CodecNameWatch watch(input);
    DeferredOutlets deferred(outlets, assumedVersion);
    Attempt attempt;
    std::exception_ptr fault;
    try {
        attempt = Run(watch, input, outputs, deferred, codePage, assumedVersion, options);
    } catch (const CodecNameFound& found) {
        return ConvertKnowingCodec(input, outputs, outlets, codePage, options, found.Name);
    } catch (const RunCancelled&) {
        throw;
    } catch (...) {
        fault = std::current_exception();  // the fault comes after what the run showed before it
    }
    if (const std::optional<std::string> codecName = watch.SearchRest()) {
        attempt = {};  // its output goes before the run makes another
        return ConvertKnowingCodec(input, outputs, outlets, codePage, options, *codecName);
    }
    const CodecVersion version = ShowCodec(outlets, {});
    if (version != assumedVersion) {
        attempt = {};
        return Keep(Run(input, input, outputs, outlets, codePage, version, options), input);
    }
    deferred.Release();
    if (fault)
        std::rethrow_exception(fault);
    return Keep(std::move(attempt), input);
}

}  // namespace

ConversionResult ConvertFile(RunFiles files, Outlets& outlets, CodePage codePage, RunOptions options)
{
    const ConversionResult result = Convert(*files.Input, *files.Outputs, outlets, codePage, options);
    // The notice is shown once both files are released.
    files.Outputs.reset();
    files.Input.reset();
    outlets.ShowNotice(result.Notice);
    return result;
}

}  // namespace tavolin
