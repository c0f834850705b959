/*
 * Builds the log lines a conversion is expected to print from the WMA figures, pairing each value
 * with the prefix of the same index in kLogPrefixes.
 */
#include "tests/support/ExpectedLog.h"

#include <cstdio>

namespace tavolin::test {

std::vector<std::string> ExpectedLog(std::int64_t size, std::int64_t frame, const FormatRecord& format,
                                     std::int64_t start, std::int64_t count)
{
    char rate[16];
    // Example: 16000 bytes per second gives the value "16000 3E80".
    std::snprintf(rate, sizeof rate, "%X", format.avgBytesPerSec);
    const std::string values[] = {
        std::to_string(size),
        std::to_string(frame),
        std::to_string(format.avgBytesPerSec) + " " + rate,
        std::to_string(start),
        std::to_string(count),
        std::to_string(format.channels) + " sampling " + std::to_string(format.samplesPerSec) + " bpsample " +
            std::to_string(format.bitsPerSample)};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kLogPrefixes.size(); ++i)
        lines.push_back(kLogPrefixes[i] + values[i]);
    return lines;
}

std::vector<std::string> ExpectedLog(const WmaFixture& f)
{
    // Builds the whole fixture once, only to learn the input's size.
    return ExpectedLog(static_cast<std::int64_t>(f.Build().size()), f.blockSize, f.Format(), f.DataStart(), f.blocks);
}

}  // namespace tavolin::test
