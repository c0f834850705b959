#pragma once
// File arguments as Windows console programs take them, the shells expanding
// no wildcards: the program expands "*" and "?" itself.
#include <string>
#include <vector>

namespace tavolin::win32 {

// A last part holding "*" or "?" is a pattern, matched regardless of case against
// the names of the files in its folder, which it gives in name order; a pattern
// that matches nothing stays the argument, to fail as the file it names. Any other
// argument is one file, its last part as Windows resolves it (trailing dots and
// spaces dropped), so that its output is named as the file it opens.
std::vector<std::string> ExpandFileArgument(const std::string& argument);

}  // namespace tavolin::win32
