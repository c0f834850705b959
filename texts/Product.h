#pragma once
// The program's name as every caption shows it.
#include "texts/Version.h"

#include <string>

namespace tavolin {

inline constexpr const char* kApplicationTitle = "Tavolin";
inline constexpr const char* kVersionCaption = "Tavolin v" TAVOLIN_VERSION;

// The window's caption while a run goes.
inline std::string ProgressCaption(int percent)
{
    return std::string(kVersionCaption) + " - " + std::to_string(percent) + "%";
}

}  // namespace tavolin
