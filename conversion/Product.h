#pragma once
// The program's name as every caption shows it.
#include "conversion/Version.h"

#include <string>

namespace tavolin {

inline constexpr const char* kApplicationTitle = "Tavolin";
inline constexpr const char* kVersionCaption = "Tavolin v" TAVOLIN_VERSION;

// The window's caption while a run goes on.
inline std::string ProgressCaption(int percent)
{
    return kVersionCaption + (" - " + std::to_string(percent) + "%");
}

}  // namespace tavolin
