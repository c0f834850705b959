#pragma once
// The command-line converter: arguments in, exit status out.
#include "cli/CallArguments.h"
#include "platform/CodePage.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tavolin {

inline constexpr int kExitConverted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// codePage is the one the paths are in, decided once at start-up; without an
// expansion, each file argument is one file. errIsTerminal: err shows a progress line.
int RunConverter(const std::vector<std::string>& arguments, CodePage codePage, std::ostream& out, std::ostream& err,
                 const FileExpansion& expand = {}, bool errIsTerminal = false);

}  // namespace tavolin
