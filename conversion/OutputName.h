#pragma once
// Where a run writes its output: beside the input, under a name made from the input's.
#include "platform/CodePage.h"

#include <string>

namespace tavolin {

// The input's path less its extension, then "__wma.wav".
std::string WaveOutputPath(const std::string& inputPath, CodePage codePage);

}  // namespace tavolin
