#include "tests/support/RunConversion.h"

#include "conversion/ConvertFile.h"
#include "platform/PlatformError.h"

#include <filesystem>

namespace tavolin::test {

ConversionRun RunConversion(const std::string& path, std::function<void(const std::string& line)> onLog)
{
    ConversionRun run;
    run.outlets.onLog = std::move(onLog);
    try {
        run.result = ConvertFile(path, run.outlets, CodePage::Utf8);
    } catch (const PlatformError& e) {
        run.error = e.what();
    }
    return run;
}

std::string BytesRun::Ending() const
{
    if (!error.empty())
        return "error " + error;
    std::string ending;
    for (const std::string& notice : outlets.notices)
        ending += (ending.empty() ? "" : " + ") + notice;
    return ending;
}

BytesRun RunOnBytes(const ByteVector& input, const std::optional<ByteVector>& earlierOutput)
{
    TempDir dir;
    const std::string inputPath = dir.File("in.wma");
    const std::string outputPath = dir.File("in__wma.wav");
    WriteFile(inputPath, input);
    if (earlierOutput)
        WriteFile(outputPath, *earlierOutput);
    ConversionRun run = RunConversion(inputPath);
    BytesRun result;
    result.outlets = std::move(run.outlets);
    result.error = std::move(run.error);
    result.result = run.result;
    result.outputPath = outputPath;
    result.entries = dir.Entries();
    if (std::filesystem::exists(outputPath))
        result.output = ReadFile(outputPath);
    result.inputUnchanged = ReadFile(inputPath) == input;
    return result;
}

}  // namespace tavolin::test
