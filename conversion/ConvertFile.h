#pragma once
// The whole job: the input at path becomes a WAVE file beside it.
#include "Outlets.h"

#include <string>

namespace tavolin {

// Reports through outlets; platform faults propagate as PlatformError.
void ConvertFile(const std::string& path, Outlets& outlets);

}  // namespace tavolin
