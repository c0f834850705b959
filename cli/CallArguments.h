#pragma once
// The converter's arguments: its options, and the files and folders it is given.
#include "conversion/ConversionResult.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavolin {

// The files one file argument names: where the shell expands no wildcards, the program does.
using FileExpansion = std::function<std::vector<std::string>(const std::string& argument)>;

struct CallRequest {
    bool verbose = false;
    bool help = false;
    bool version = false;
    RunOptions options;                 // what each run keeps besides the audio (--tags)
    bool noClobber = false;             // an output name that holds a file skips its input
    std::optional<std::string> target;  // the folder the outputs' tree goes to
    std::optional<std::size_t> jobs;    // the runs at once, when given
    std::vector<std::string> files;     // files and folders, in their order
    std::string wrongOption;            // the first option unknown or without a valid value
};

// Without an expansion, each file argument is one file.
CallRequest ParseArguments(const std::vector<std::string>& arguments, const FileExpansion& expand);

}  // namespace tavolin
