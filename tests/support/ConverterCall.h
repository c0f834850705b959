#pragma once
// The command-line converter called in the test's process, what it printed split off.
#include "cli/RunConverter.h"

#include <string>
#include <vector>

namespace tavolin::test {

struct ConverterOutcome {
    int status;
    std::string out;
    std::string err;      // but the summary
    std::string summary;  // the last line of a call of several files, up to its time, which varies
};

ConverterOutcome CallConverter(const std::vector<std::string>& arguments, CodePage codePage = CodePage::Utf8,
                               const FileExpansion& expand = {});

}  // namespace tavolin::test
