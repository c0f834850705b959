#pragma once
// A run's input and the place its output goes, held together for the run.
#include "platform/OutputPlace.h"
#include "platform/RunInput.h"

#include <memory>
#include <string>

namespace tavolin {

struct RunFiles {
    std::unique_ptr<RunInput> Input;
    std::unique_ptr<OutputPlace> Outputs;  // may refer to Input: declared after it, released before it
};

// The input file at path and its folder, where the output is made beside it. Throws
// PlatformError Open as InputFile does.
RunFiles OpenRunFiles(const std::string& path);

}  // namespace tavolin
