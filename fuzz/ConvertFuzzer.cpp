// libFuzzer target over the whole conversion, run in memory. Besides the sanitizers'
// faults it checks what a run promises whatever the input, and aborts on the first broken one.
#include "conversion/AsfHeader.h"
#include "conversion/AsfLayout.h"
#include "conversion/BlockCopy.h"
#include "conversion/WaveHeader.h"
#include "tests/support/ExpectedLog.h"
#include "tests/support/SpanSource.h"
#include "tests/support/RunConversion.h"
#include "tests/support/WaveFile.h"
#include "texts/Messages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Input = std::span<const std::uint8_t>;
using tavolin::test::kLogPrefixes;

constexpr std::size_t kFullLog = kLogPrefixes.size();

[[noreturn]] void Broken(const std::string& what, const tavolin::test::RecordingOutlets& outlets)
{
    std::fprintf(stderr, "\n*** broken promise: %s\n*** outlet calls:\n", what.c_str());
    for (const std::string& call : outlets.calls)
        std::fprintf(stderr, "***   %s\n", call.c_str());
    std::abort();
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

struct LogLines {
    std::size_t least;
    std::size_t most;
};

// The log lines each ending leaves: a notice, or an error from the run's list.
std::map<std::string, LogLines> LogLinesBefore()
{
    using tavolin::ConversionError;
    using tavolin::ConversionErrorKind;
    using tavolin::ErrorText;
    return {
        {std::string("notice ") + tavolin::NoticeText(tavolin::Notice::End), {kFullLog, kFullLog}},
        {std::string("notice ") + tavolin::NoticeText(tavolin::Notice::NoAudioFormat), {2, 2}},
        {std::string("notice ") + tavolin::NoticeText(tavolin::Notice::NoAudioData), {5, 5}},
        {std::string("notice ") + tavolin::NoticeText(tavolin::Notice::Protected), {0, 0}},
        {std::string("error ") + ErrorText(ConversionError(ConversionErrorKind::ZeroDivide)), {4, 4}},
        {std::string("error ") + ErrorText(ConversionError(ConversionErrorKind::InvalidFloatOperation)), {4, 4}},
        {std::string("error ") + ErrorText(ConversionError(ConversionErrorKind::Range)), {5, 5}},
        // No short memory: the block buffer is at most the input, and inputs here are small;
        // nor the 4 GiB limits, which no input this small reaches; nor a file fault, in memory.
    };
}

void CheckOutletOrder(const tavolin::test::BytesRun& run, const std::string& ending)
{
    const tavolin::test::RecordingOutlets& outlets = run.outlets;
    const auto& calls = outlets.calls;
    if (calls.size() < 3 || !StartsWith(calls[0], "codec ") || !StartsWith(calls[1], "version ") || calls[2] != "clear")
        Broken("the run does not start with codec name, version and clear", outlets);
    std::size_t i = 3;
    for (; i < calls.size() && StartsWith(calls[i], "log "); ++i) {
        const std::size_t line = i - 3;
        if (line >= kFullLog || !StartsWith(calls[i], std::string("log ") + kLogPrefixes[line]))
            Broken("log line " + std::to_string(line) + " out of order", outlets);
    }
    const std::size_t logLines = i - 3;
    const bool notice = StartsWith(ending, "notice ");
    if (calls.size() != i + (notice ? 1 : 0) || (notice && calls.back() != ending))
        Broken("calls after the log other than the one notice", outlets);
    static const auto lines = LogLinesBefore();
    const auto expected = lines.find(ending);
    if (expected == lines.end())
        Broken("an ending outside the run's list: " + ending, outlets);
    if (logLines < expected->second.least || logLines > expected->second.most)
        Broken(std::to_string(logLines) + " log lines before " + ending, outlets);
}

// The copy the run chose, chosen again from the input and the version the run showed.
tavolin::CopyPlan PlanOf(Input input, const tavolin::test::RecordingOutlets& outlets)
{
    tavolin::test::SpanSource source(input);
    const tavolin::AsfHeader header = tavolin::ReadAsfHeader(source);
    return tavolin::DecideBlockCopy(source, header, tavolin::ReadFixedStride(source, header, outlets.version));
}

// The fixed stride's block k is the input's bytes at DataStart + k * stride, inside the data.
bool BlocksAtTheStride(const Bytes& data, Input input, const tavolin::FixedStride& stride)
{
    const auto size = static_cast<std::size_t>(stride.BlockSize);
    const std::uint64_t step = size + static_cast<std::uint32_t>(stride.BlockExtra);
    if (size == 0 || data.size() % size != 0)
        return false;
    std::uint64_t at = stride.DataStart;
    for (std::size_t k = 0; k < data.size(); k += size, at += step)
        if (at + size > stride.DataEnd || !std::equal(data.begin() + k, data.begin() + k + size, input.begin() + at))
            return false;
    return true;
}

// Media objects are the packets' bytes in their order, none taken twice: the data is a
// subsequence of the packets' span.
bool TakenInOrderFromThePackets(const Bytes& data, Input input, const tavolin::PacketSpan& packets)
{
    auto from = input.begin() + static_cast<std::ptrdiff_t>(packets.Start);
    const auto end = input.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(packets.End, input.size()));
    for (const std::uint8_t byte : data) {
        from = std::find(from, end, byte);
        if (from == end)
            return false;
        ++from;
    }
    return true;
}

void CheckBlocksFromTheInput(const tavolin::test::BytesRun& run, const Bytes& data, Input input)
{
    const tavolin::CopyPlan plan = PlanOf(input, run.outlets);
    const auto* stride = std::get_if<tavolin::FixedStride>(&plan);
    const auto* objects = std::get_if<tavolin::MediaObjectsCopy>(&plan);
    // A plan of no copy has no place to hold the blocks written.
    const bool held = stride ? BlocksAtTheStride(data, input, *stride)
                             : objects && TakenInOrderFromThePackets(data, input, objects->Packets);
    if (!held)
        Broken(std::string("a block the input does not hold at the ") + (stride ? "fixed stride" : "packets' place"),
               run.outlets);
}

void CheckOutput(const tavolin::test::BytesRun& run, const std::string& ending, Input input)
{
    const std::size_t inputSize = input.size();
    const bool converted = ending == std::string("notice ") + tavolin::NoticeText(tavolin::Notice::End);
    if (run.output.has_value() != converted)
        Broken(converted ? "no output after \"end\"" : "an output after " + ending, run.outlets);
    const std::vector<std::string> expected = converted ? std::vector<std::string>{"in.wma", "in__wma.wav"}
                                                        : std::vector<std::string>{"in.wma"};
    if (run.entries != expected)
        Broken("files left in the folder beside the input and its output", run.outlets);
    if (!converted)
        return;
    const std::size_t size = run.output->size();
    if (size > inputSize + tavolin::kWaveHeaderSize)
        Broken("output of " + std::to_string(size) + " bytes from " + std::to_string(inputSize), run.outlets);
    const std::optional<tavolin::test::WaveFile> wave = tavolin::test::ParseWaveFile(*run.output);
    if (!wave || wave->formatTag != tavolin::kWmaFormatTag)
        Broken("output without the WAVE header", run.outlets);
    if (!wave->Consistent())
        Broken("the header's sizes disagree with the " + std::to_string(size) + " bytes written", run.outlets);
    if (wave->data.empty())
        Broken("\"end\" with no block written", run.outlets);
    CheckBlocksFromTheInput(run, wave->data, input);
}

std::uint32_t Le32(const Bytes& bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The chunks after "RIFF", its length and "WAVE", by their tags, when they fill the
// file exactly, each after the pad byte an odd one before it needs.
std::optional<std::map<std::string, Bytes>> Chunks(const Bytes& wave)
{
    std::map<std::string, Bytes> chunks;
    std::size_t at = 12;
    while (at + 8 <= wave.size()) {
        const std::uint64_t size = Le32(wave, at + 4);
        if (at + 8 + size > wave.size())
            return std::nullopt;
        const auto id = wave.begin() + static_cast<std::ptrdiff_t>(at);
        const auto start = id + 8;
        chunks.emplace(std::string(id, id + 4), Bytes(start, start + static_cast<std::ptrdiff_t>(size)));
        at += 8 + size;
        if (at < wave.size())
            at += size % 2;
    }
    if (at != wave.size())
        return std::nullopt;
    return chunks;
}

// With the tags kept the run ends alike, and its output holds the bare one's format
// and data chunks among whole chunks, which the RIFF length counts.
void CheckKeptTags(const tavolin::test::BytesRun& bare, const std::string& ending, Input input)
{
    tavolin::test::BytesRun kept;
    try {
        kept = tavolin::test::RunInMemory(input, tavolin::RunOptions{true});
    } catch (const std::exception& e) {
        Broken(std::string("an exception outside the run's list with the tags kept: ") + e.what(), kept.outlets);
    }
    const std::string keptEnding = kept.error.empty() ? "notice " + kept.Ending() : kept.Ending();
    if (keptEnding != ending)
        Broken("the tags turned " + ending + " into " + keptEnding, kept.outlets);
    if (!bare.output || !kept.output)
        return;
    const auto was = Chunks(*bare.output);
    const auto is = Chunks(*kept.output);
    const auto same = [&](const std::string& id) { return was->count(id) && is->count(id) && is->at(id) == was->at(id); };
    if (!was || !is || Le32(*kept.output, 4) != kept.output->size() - 8 || !same("fmt ") || !same("data"))
        Broken("the output with the tags kept is not the bare one's chunks among whole others", kept.outlets);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Input input(data, size);
    tavolin::test::BytesRun run;
    try {
        run = tavolin::test::RunInMemory(input);
    } catch (const std::exception& e) {
        // The window would report a std::bad_alloc as short memory, but no input this
        // small can need that much: an allocation was sized by a field.
        Broken(std::string("an exception outside the run's list: ") + e.what(), run.outlets);
    }
    const std::string ending = run.error.empty() ? "notice " + run.Ending() : run.Ending();
    CheckOutletOrder(run, ending);
    CheckOutput(run, ending, input);
    CheckKeptTags(run, ending, input);
    if (!run.inputUnchanged)
        Broken("the input changed", run.outlets);
    return 0;
}
