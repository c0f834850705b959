#pragma once
// What a run ended with.
#include "conversion/Notices.h"

#include <cstdint>
#include <string>

namespace tavolin {

struct ConversionResult {
    tavolin::Notice Notice = tavolin::Notice::End;  // the notice the run showed
    std::string OutputPath;            // the output it wrote; empty when it wrote none
    std::uint32_t SkippedPackets = 0;  // damaged packets whose payloads the output lacks
};

// What a call asks of each run beyond the conversion itself.
struct RunOptions {
    bool KeepTags = false;  // the output also carries the length (fact) and the input's tags
};

}  // namespace tavolin
