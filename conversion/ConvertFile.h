#pragma once
// The whole job: the input becomes a WAVE file in the place its output goes.
#include "conversion/Notices.h"
#include "conversion/Outlets.h"
#include "platform/PathText.h"
#include "platform/RunFiles.h"

#include <cstdint>
#include <string>

namespace tavolin {

// What a run ended with.
struct ConversionResult {
    tavolin::Notice Notice = tavolin::Notice::End;  // the notice the run showed
    std::string OutputPath;            // the output it wrote; empty when it wrote none
    std::uint32_t SkippedPackets = 0;  // damaged packets whose payloads the output lacks
};

// What a call asks of each run beyond the conversion itself.
struct RunOptions {
    bool KeepTags = false;  // the output also carries the length (fact) and the input's tags
};

// Reports through outlets, the notice last; faults propagate, the files' as
// PlatformError and the run's own as ConversionError.
// codePage is the one the input's path is in, decided once at start-up.
ConversionResult ConvertFile(RunFiles files, Outlets& outlets, CodePage codePage, RunOptions options = {});

}  // namespace tavolin
