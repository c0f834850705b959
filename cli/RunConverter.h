#pragma once
// The command-line converter: arguments in, exit status out.
#include "platform/CodePage.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavolin {

inline constexpr int kExitConverted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// The files one file argument names: where the shell expands no wildcards, the program does.
using FileExpansion = std::function<std::vector<std::string>(const std::string& argument)>;

// codePage is the one the paths are in, decided once at start-up; without an
// expansion, each file argument is one file. errIsTerminal: err shows a progress line.
int RunConverter(const std::vector<std::string>& arguments, CodePage codePage, std::ostream& out, std::ostream& err,
                 const FileExpansion& expand = {}, bool errIsTerminal = false);

}  // namespace tavolin
