#pragma once
// The command-line converter: arguments in, exit status out.
#include "platform/PathText.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tavolin {

inline constexpr int kExitConverted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// codePage is the one the paths are in, decided once at start-up.
int RunConverter(const std::vector<std::string>& arguments, CodePage codePage, std::ostream& out, std::ostream& err);

}  // namespace tavolin
