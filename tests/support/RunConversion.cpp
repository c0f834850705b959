#include "tests/support/RunConversion.h"

#include "conversion/ConvertFile.h"
#include "conversion/Messages.h"
#include "conversion/Progress.h"

#include <filesystem>
#include <memory>

namespace tavolin::test {
namespace {

// The input on a disk that fails every read from one byte on.
class FailingDiskInput : public InputFile {
public:
    FailingDiskInput(const std::string& path, std::uint64_t failFrom) : InputFile(path), failFrom_(failFrom) {}

protected:
    std::size_t ReadSome(std::uint64_t pos, std::uint8_t* dst, std::size_t n) override
    {
        if (n > 0 && pos + n > failFrom_)
            throw PlatformError(ErrorKind::Read, Path());
        return InputFile::ReadSome(pos, dst, n);
    }

private:
    std::uint64_t failFrom_;
};

}  // namespace

ConversionRun RunConversion(const std::string& path, std::function<void(const std::string& line)> onLog,
                            std::optional<std::uint64_t> readsFailFrom, std::size_t cancelAtReport)
{
    ConversionRun run;
    run.outlets.onLog = std::move(onLog);
    run.outlets.cancelAtReport = cancelAtReport;
    try {
        run.result = readsFailFrom
                         ? ConvertFile(std::make_unique<FailingDiskInput>(path, *readsFailFrom), run.outlets, CodePage::Utf8)
                         : ConvertFile(path, run.outlets, CodePage::Utf8);
    } catch (const PlatformError& e) {
        run.error = ErrorText(e);
    } catch (const ConversionError& e) {
        run.error = ErrorText(e);
    } catch (const RunCancelled&) {
        run.error = "cancelled";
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

BytesRun RunOnBytes(const ByteVector& input, const std::optional<ByteVector>& earlierOutput, std::size_t cancelAtReport)
{
    TempDir dir;
    const std::string inputPath = dir.File("in.wma");
    const std::string outputPath = dir.File("in__wma.wav");
    WriteFile(inputPath, input);
    if (earlierOutput)
        WriteFile(outputPath, *earlierOutput);
    ConversionRun run = RunConversion(inputPath, {}, std::nullopt, cancelAtReport);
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
