#pragma once
// The six log lines a whole run of a fixture writes, in order.
#include "tests/support/WmaFixture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tavolin::test {

inline std::vector<std::string> ExpectedLog(const WmaFixture& f)
{
    char rate[16];
    std::snprintf(rate, sizeof rate, "%X", f.avgBytesPerSec);
    return {"size " + std::to_string(f.Build().size()),
            "byte/frame " + std::to_string(f.blockSize),
            "byte/sec " + std::to_string(f.avgBytesPerSec) + " " + rate,
            "Start Add " + std::to_string(f.DataStart()),
            "cnt " + std::to_string(f.blocks),
            "mode " + std::to_string(f.channels) + " sampling " + std::to_string(f.samplesPerSec) + " bpsample " +
                std::to_string(f.bitsPerSample)};
}

}  // namespace tavolin::test
