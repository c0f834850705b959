#pragma once
// A run's input and the place its output goes, held together for the run.
#include "platform/Folder.h"
#include "platform/InputFile.h"
#include "platform/OutputPlace.h"
#include "platform/RunInput.h"

#include <memory>
#include <optional>
#include <string>

namespace tavolin {

struct RunFiles {
    std::unique_ptr<RunInput> Input;
    std::unique_ptr<OutputPlace> Outputs;  // may refer to Input: declared after it, released before it
};

// Where a run's output goes instead of beside its input: a folder the caller holds for
// the run, and the output's path there.
struct OutputTarget {
    const Folder& Held;
    std::string Path;
};

// The input file at path and the place of its output: its own folder, or target. walkedFolder:
// the file was found by a walk there (InputFile's). Throws PlatformError Open as InputFile does.
RunFiles OpenRunFiles(const std::string& path, const std::optional<WalkedFolder>& walkedFolder = std::nullopt,
                      const std::optional<OutputTarget>& target = std::nullopt);

}  // namespace tavolin
