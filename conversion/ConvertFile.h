#pragma once
// The whole job: the input at path becomes a WAVE file beside it.
#include "conversion/Notices.h"
#include "conversion/Outlets.h"
#include "platform/InputFile.h"
#include "platform/PathText.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tavolin {

// What a run ended with.
struct ConversionResult {
    tavolin::Notice Notice = tavolin::Notice::End;  // the notice the run showed
    std::string OutputPath;            // the output it wrote; empty when it wrote none
    std::uint32_t SkippedPackets = 0;  // damaged packets whose payloads the output lacks
};

// Reports through outlets, the notice last; faults propagate, the files' as
// PlatformError and the run's own as ConversionError.
// codePage is the one path is in, decided once at start-up.
ConversionResult ConvertFile(const std::string& path, Outlets& outlets, CodePage codePage);

// The same run over an input the caller opened, which it releases before it shows the notice.
ConversionResult ConvertFile(std::unique_ptr<InputFile> input, Outlets& outlets, CodePage codePage);

}  // namespace tavolin
