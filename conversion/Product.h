#pragma once
// The program's name as every caption shows it.
#include "conversion/Version.h"

namespace tavolin {

inline constexpr const char* kApplicationTitle = "Tavolin";
inline constexpr const char* kVersionCaption = "Tavolin v" TAVOLIN_VERSION;

}  // namespace tavolin
