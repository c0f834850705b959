#pragma once
// The command-line converter: arguments in, exit status out.
#include <iosfwd>
#include <string>
#include <vector>

namespace tavolin {

inline constexpr int kExitConverted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int RunConverter(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace tavolin
