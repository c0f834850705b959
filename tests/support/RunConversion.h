#pragma once
// One run of ConvertFile with recording outlets, its platform error caught; and a
// run on bytes in a fresh folder, on disk or in memory, with what the folder holds afterwards.
#include "conversion/ConvertFile.h"
#include "tests/support/RecordingOutlets.h"
#include "tests/support/TestFiles.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavolin::test {

struct ConversionRun {
    RecordingOutlets outlets;
    std::string error;  // the platform error's text, empty when none
    ConversionResult result;
};

// onLog, when given, sees each log line as it is appended. With readsFailFrom,
// every read of the input that would return a byte at or past it fails instead,
// as a failing disk's does. A cancelled run leaves the error "cancelled".
ConversionRun RunConversion(const std::string& path, std::function<void(const std::string& line)> onLog = {},
                            std::optional<std::uint64_t> readsFailFrom = std::nullopt,
                            std::size_t cancelAtReport = 0);

struct BytesRun {
    RecordingOutlets outlets;
    std::string error;  // the platform error's text, empty when none
    ConversionResult result;
    std::string outputPath;  // where in__wma.wav stood, for the texts that name it
    std::vector<std::string> entries;  // the folder's names afterwards, sorted
    std::optional<ByteVector> output;  // in__wma.wav afterwards, when there is one
    bool inputUnchanged = false;

    // The one notice, or "error " and the error's text.
    std::string Ending() const;
};

// Converts the bytes as in.wma in a fresh folder, beside an earlier in__wma.wav when one is given;
// the outlets answer the cancelAtReport-th progress report with false (0: none).
BytesRun RunOnBytes(const ByteVector& input, const std::optional<ByteVector>& earlierOutput = std::nullopt,
                    std::size_t cancelAtReport = 0);

// The same run of the bytes as in.wma in a folder in memory (MemoryFiles.h).
BytesRun RunInMemory(std::span<const std::uint8_t> input, RunOptions options = {});

}  // namespace tavolin::test
