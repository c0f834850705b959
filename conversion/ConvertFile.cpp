#include "conversion/ConvertFile.h"

#include "conversion/AsfLayout.h"
#include "conversion/AsfProbes.h"
#include "conversion/CodecNameWatch.h"
#include "conversion/CodecVersion.h"
#include "conversion/ConversionError.h"
#include "conversion/DeferredOutlets.h"
#include "conversion/OutputName.h"
#include "conversion/Progress.h"
#include "conversion/RunLog.h"
#include "conversion/RunRecord.h"
#include "conversion/RunTags.h"
#include "conversion/WaveOutput.h"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace tavolin {
namespace {

// The label shows a name only up to its first zero character.
std::string ShownName(const std::string& name)
{
    return name.substr(0, name.find('\0'));
}

// Shows the codec name and gives the version the outlets read back; the log starts afresh.
CodecVersion ShowCodec(Outlets& outlets, const std::string& codecName)
{
    outlets.ShowCodecName(ShownName(codecName));
    outlets.SetCodecVersion(CodecVersionOf(codecName));
    const CodecVersion version = outlets.SelectedCodecVersion();
    outlets.ClearLog();
    return version;
}

// What a run did by its notice: the output it wrote, if it ended well, is not kept yet.
struct Attempt {
    ConversionResult Result;
    std::unique_ptr<OutputSink> Output;
};

// A run that ends with its notice before it has an output to keep.
Attempt EndedWith(Notice notice)
{
    Attempt attempt;
    attempt.Result.Notice = notice;
    return attempt;
}

// The run once the codec is shown: the record, then the output made from it, reading
// bytes, which are input's, up to the notice.
Attempt Run(ByteSource& bytes, RunInput& input, OutputPlace& outputs, Outlets& outlets, CodePage codePage,
            RunOptions options, const std::string& codecName, CodecVersion version)
{
    const RunRecord record = ProbeInput(bytes, codecName, version);
    // Refused before the output exists, so that a protected file leaves nothing behind.
    if (record.Header.Protected)
        return EndedWith(Notice::Protected);

    const std::string& path = input.Path();
    const std::string outputPath = outputs.OutputPath(WaveOutputPath(path, codePage));
    // A link or a second name of the input at the output's name: the output would take its place.
    if (outputs.IsTheInput(outputPath))
        throw ConversionError(ConversionErrorKind::ReplacesInput, outputPath, path);
    std::unique_ptr<OutputSink> output = outputs.Create(outputPath);
    AppendFirstLogLines(outlets, record);
    if (!record.Format)
        return EndedWith(Notice::NoAudioFormat);

    const TagChunks tags =
        options.KeepTags ? ReadTagChunks(input, record.Header, *record.Format, outlets) : TagChunks{};
    ConversionResult result = WriteOutput(record, bytes, *output, outlets, outputPath, tags);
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

// The straight run: the codec shown, then the run with the version the outlets read back.
ConversionResult RunKnowingCodec(RunInput& input, OutputPlace& outputs, Outlets& outlets, CodePage codePage,
                                 RunOptions options, const std::string& codecName)
{
    const CodecVersion version = ShowCodec(outlets, codecName);
    return Keep(Run(input, input, outputs, outlets, codePage, options, codecName, version), input);
}

// An input longer than its first window, which holds no codec name: the name may lie
// anywhere after it. The run goes on as if the input held none, searching the bytes it
// reads, and shows what it did once the search has ended and the codec is shown. Only
// where the outlets then read back another version than the one it ran with is the
// run made again.
ConversionResult RunSearchingForCodec(RunInput& input, OutputPlace& outputs, Outlets& outlets, CodePage codePage,
                                      RunOptions options, CodecNameSearch search)
{
    const CodecVersion assumedVersion = CodecVersionOf({});
    CodecNameWatch watch(input, std::move(search));
    DeferredOutlets deferred(outlets, assumedVersion);
    Attempt attempt;
    std::exception_ptr fault;
    try {
        attempt = Run(watch, input, outputs, deferred, codePage, options, {}, assumedVersion);
    } catch (const RunCancelled&) {
        throw;
    } catch (...) {
        fault = std::current_exception();  // the fault comes after what the run showed before it
    }
    const std::string codecName = watch.Name().value_or(std::string());
    const CodecVersion version = ShowCodec(outlets, codecName);
    if (version != assumedVersion) {
        attempt = {};  // its output goes before the run makes another
        return Keep(Run(input, input, outputs, outlets, codePage, options, codecName, version), input);
    }
    deferred.Release();
    if (fault)
        std::rethrow_exception(fault);
    return Keep(std::move(attempt), input);
}

// Runs the conversion with both files open, up to the notice.
ConversionResult Convert(RunInput& input, OutputPlace& outputs, Outlets& outlets, CodePage codePage,
                         RunOptions options)
{
    // Refused before anything is shown: no position in the run could reach its end.
    if (input.Size() >= kPositionLimit)
        throw ConversionError(ConversionErrorKind::InputTooLarge, input.Path());
    CodecNameSearch search(input.Size());
    if (const std::optional<std::string> codecName = CodecNameInFirstWindow(input, search))
        return RunKnowingCodec(input, outputs, outlets, codePage, options, *codecName);
    // A window that held the whole input leaves nothing to search for.
    if (search.Ended())
        return RunKnowingCodec(input, outputs, outlets, codePage, options, {});
    return RunSearchingForCodec(input, outputs, outlets, codePage, options, std::move(search));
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
