#include "conversion/WaveOutput.h"

#include "conversion/BlockCopy.h"
#include "conversion/FixedStrideCopy.h"
#include "conversion/Progress.h"
#include "conversion/RunLog.h"
#include "conversion/WaveHeader.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace tavolin {
namespace {

ConversionResult Ending(Notice notice, std::uint32_t skippedPackets = 0)
{
    ConversionResult result;
    result.Notice = notice;
    result.SkippedPackets = skippedPackets;
    return result;
}

// One run's output, one call for each copy a plan can name.
class OutputWriter {
public:
    OutputWriter(const RunRecord& record, ByteSource& input, OutputSink& output, Outlets& outlets,
                 const std::string& outputPath, const TagChunks& tags)
        : record_(record), input_(input), output_(output), outlets_(outlets), outputPath_(outputPath), tags_(tags),
          progress_(outlets, record.InputSize)
    {
    }

    // Counted and checked before anything is written; then the header and the blocks.
    ConversionResult operator()(const FixedStride& stride)
    {
        const BlockTally tally = FixedStrideTally(stride.DataStart, stride.DataEnd, stride.BlockSize, stride.BlockExtra);
        if (const std::optional<Notice> notice = ShowCount(stride.BlockSize, tally))
            return Ending(*notice);
        std::vector<std::uint8_t> buffer = AllocateBlockBuffer(static_cast<std::uint32_t>(stride.BlockSize));
        ShowMode();
        WriteHeader(tally.DataLength);
        CopyFixedStride(input_, output_, stride, buffer, progress_);
        WriteChunksAfterData(output_, tags_, tally.DataLength);
        progress_.Finish();
        return Ending(Notice::End);
    }

    // Counted as they are written after room for the header; then the header again, with
    // their length: the chunks before the data are the same both times, so the header keeps its size.
    ConversionResult operator()(const MediaObjectsCopy& copy)
    {
        WriteHeader(0);
        const BlockTally tally = CopyMediaObjects(input_, output_, copy, progress_);
        // Reported before the count, so that a window closed late in the walk still stops the run.
        progress_.Finish();
        if (const std::optional<Notice> notice = ShowCount(copy.BlockAlign, tally))
            return Ending(*notice, tally.SkippedPackets);
        ShowMode();
        WriteChunksAfterData(output_, tags_, tally.DataLength);
        output_.Rewind();
        WriteHeader(tally.DataLength);
        return Ending(Notice::End, tally.SkippedPackets);
    }

    // Not one block to take: a count of none, which ends the run.
    ConversionResult operator()(const NoBlockCopy&) { return Ending(*ShowCount(0, BlockTally{})); }

private:
    // Shows the count; then a fault ends the run with its error, or no whole block with its notice.
    std::optional<Notice> ShowCount(std::int32_t blockSize, const BlockTally& tally)
    {
        AppendLogLine(outlets_, record_, kCountLine, tally.Count);
        const std::uint64_t otherBytes =
            kWaveHeaderSize + tags_.BeforeData.size() + tags_.AfterDataSize(tally.DataLength);
        CheckBlockFaults(blockSize, tally, otherBytes, outputPath_);
        return BlockNotice(tally);
    }

    void ShowMode() { AppendLogLine(outlets_, record_, kModeLine); }

    // The one place the header is made: from the record, with the length of the blocks after it.
    void WriteHeader(std::uint64_t dataLength)
    {
        WriteWaveHeader(output_, *record_.Format, static_cast<std::uint16_t>(ShownBlockSize(record_.Plan)), dataLength,
                        tags_.BeforeData, tags_.AfterDataSize(dataLength));
    }

    const RunRecord& record_;
    ByteSource& input_;
    OutputSink& output_;
    Outlets& outlets_;
    const std::string& outputPath_;
    const TagChunks& tags_;
    Progress progress_;
};

}  // namespace

ConversionResult WriteOutput(const RunRecord& record, ByteSource& input, OutputSink& output, Outlets& outlets,
                             const std::string& outputPath, const TagChunks& tags)
{
    return std::visit(OutputWriter(record, input, output, outlets, outputPath, tags), record.Plan);
}

}  // namespace tavolin
