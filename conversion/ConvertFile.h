#pragma once
// The whole job: the input at path becomes a WAVE file beside it.
#include "conversion/Outlets.h"
#include "platform/PathText.h"

#include <string>

namespace tavolin {

// Reports through outlets; platform faults propagate as PlatformError.
// codePage is the one path is in, decided once at start-up.
void ConvertFile(const std::string& path, Outlets& outlets, CodePage codePage);

}  // namespace tavolin
