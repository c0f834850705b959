#pragma once
// The whole job: the input becomes a WAVE file in the place its output goes.
#include "conversion/ConversionResult.h"
#include "conversion/Outlets.h"
#include "platform/PathText.h"
#include "platform/RunFiles.h"

namespace tavolin {

// Reports through outlets, the notice last; faults propagate, the files' as
// PlatformError and the run's own as ConversionError.
// codePage is the one the input's path is in, decided once at start-up.
ConversionResult ConvertFile(RunFiles files, Outlets& outlets, CodePage codePage, RunOptions options = {});

}  // namespace tavolin
