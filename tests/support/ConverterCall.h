#pragma once
// The command-line converter called in the test's process, what it printed split off.
#include "cli/RunConverter.h"

#include <functional>
#include <string>
#include <vector>

namespace tavolin::test {

struct ConverterOutcome {
    int status;
    std::string out;
    std::string err;      // but the summary
    std::string summary;  // the last line of a call of several files, up to its time, which varies
};

// onOut, when given, is called with all that standard output holds after each write to it:
// the test's way to act at a point of the run.
ConverterOutcome CallConverter(const std::vector<std::string>& arguments, CodePage codePage = CodePage::Utf8,
                               const FileExpansion& expand = {},
                               const std::function<void(const std::string& out)>& onOut = {});

}  // namespace tavolin::test
