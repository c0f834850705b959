/*
 * Runs ConvertFile for tests and packages what came out. RunConversion opens the disk files,
 * optionally wraps the input in FailingDiskInput, and hands them to Run. Run owns the
 * RecordingOutlets and turns the three caught error kinds into text; other exceptions pass
 * through. RunOnBytes and RunInMemory set up in.wma and run it. They then use Ended to move the
 * outlets and error into a BytesRun, and add what the folder holds afterwards.
 */
#include "tests/support/RunConversion.h"

#include "conversion/ConvertFile.h"
#include "conversion/Progress.h"
#include "platform/PlatformError.h"
#include "tests/support/MemoryFiles.h"
#include "texts/Messages.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace tavolin::test {
namespace {

// The input on a disk that fails every read from one byte on.
class FailingDiskInput final : public RunInput {
public:
    FailingDiskInput(std::unique_ptr<RunInput> input, std::uint64_t failFrom)
        : input_(std::move(input)), failFrom_(failFrom)
    {
    }

    const std::string& Path() const override { return input_->Path(); }
    std::uint64_t Size() const override { return input_->Size(); }
    void CheckUnchanged() override { input_->CheckUnchanged(); }

    std::size_t ReadAt(std::uint32_t pos, void* dst, std::size_t n) override
    {
        FailIfReaching(pos, n);
        return input_->ReadAt(pos, dst, n);
    }

    // No byte from the failing one on is given, however many the input holds in memory.
    std::span<const std::uint8_t> Peek(std::uint32_t pos, std::size_t minBytes) override
    {
        FailIfReaching(pos, minBytes);
        const std::span<const std::uint8_t> bytes = input_->Peek(pos, minBytes);
        return bytes.first(static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), failFrom_ - pos)));
    }

private:
    // A read of n bytes at pos, one at least, that the disk would have to give from the failing byte on.
    void FailIfReaching(std::uint32_t pos, std::size_t n) const
    {
        // Reads that start wholly past the end are let through, since the disk would give no byte
        // there.
        if (pos >= Size())
            return;
        // At least one byte is counted, so an empty read at the failing byte still fails. With
        // failFrom_ 100, a read of 20 at 90 wants 20 and throws, a read of 0 at 99 wants 1 and
        // passes, and a read of 0 at 100 throws.
        const std::uint64_t wanted = std::clamp<std::uint64_t>(n, 1, Size() - pos);
        if (pos + wanted > failFrom_)
            throw PlatformError(ErrorKind::Read, Path());
    }

    std::unique_ptr<RunInput> input_;
    std::uint64_t failFrom_;
};

// ConvertFile over the files open gives, with recording outlets; its error caught.
ConversionRun Run(const std::function<RunFiles()>& open, std::function<void(const std::string& line)> onLog,
                  std::size_t cancelAtReport)
{
    ConversionRun run;
    run.outlets.onLog = std::move(onLog);
    run.outlets.cancelAtReport = cancelAtReport;
    try {
        // open() is called inside the try, so errors raised while opening the files go through the
        // same catches.
        run.result = ConvertFile(open(), run.outlets, CodePage::Utf8);
    } catch (const PlatformError& e) {
        run.error = ErrorText(e);
    } catch (const ConversionError& e) {
        run.error = ErrorText(e);
    } catch (const RunCancelled&) {
        run.error = "cancelled";
    }
    return run;
}

BytesRun Ended(ConversionRun run, const std::string& outputPath)
{
    BytesRun result;
    result.outlets = std::move(run.outlets);
    result.error = std::move(run.error);
    result.result = run.result;
    result.outputPath = outputPath;
    return result;
}

}  // namespace

ConversionRun RunConversion(const std::string& path, std::function<void(const std::string& line)> onLog,
                            std::optional<std::uint64_t> readsFailFrom, std::size_t cancelAtReport)
{
    // Captures path and readsFailFrom by reference; Run calls it before RunConversion returns, so
    // both are still alive.
    const auto open = [&] {
        RunFiles files = OpenRunFiles(path);
        if (readsFailFrom)
            files.Input = std::make_unique<FailingDiskInput>(std::move(files.Input), *readsFailFrom);
        return files;
    };
    return Run(open, std::move(onLog), cancelAtReport);
}

std::string BytesRun::Ending() const
{
    // An error wins over notices. With neither, the ending is empty, and several notices are
    // joined with " + ".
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
    // Written before the run, so the run meets an existing output at the name it would use.
    if (earlierOutput)
        WriteFile(outputPath, *earlierOutput);
    BytesRun result = Ended(RunConversion(inputPath, {}, std::nullopt, cancelAtReport), outputPath);
    result.entries = dir.Entries();
    // The output is read only if the run left the file, so output stays empty when it did not.
    if (std::filesystem::exists(outputPath))
        result.output = ReadFile(outputPath);
    result.inputUnchanged = ReadFile(inputPath) == input;
    return result;
}

BytesRun RunInMemory(std::span<const std::uint8_t> input)
{
    MemoryFolder folder;
    folder.emplace("in.wma", ByteVector(input.begin(), input.end()));
    const std::string outputPath = "in__wma.wav";
    BytesRun result = Ended(Run([&] { return MemoryRunFiles(folder, "in.wma"); }, {}, 0), outputPath);
    // std::map iterates its names in order, so entries come out sorted like TempDir::Entries.
    for (const auto& [name, bytes] : folder)
        result.entries.push_back(name);
    if (const auto output = folder.find(outputPath); output != folder.end())
        result.output = std::move(output->second);
    const ByteVector& after = folder.at("in.wma");
    result.inputUnchanged = std::equal(after.begin(), after.end(), input.begin(), input.end());
    return result;
}

}  // namespace tavolin::test
