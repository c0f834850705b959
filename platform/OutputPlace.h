#pragma once
// Where a run's output goes: the place its input was found in, or a folder of a target tree.
#include "platform/OutputSink.h"

#include <memory>
#include <string>

namespace tavolin {

class OutputPlace {
public:
    virtual ~OutputPlace() = default;

    // The output's path here, given the path it would have beside the input.
    virtual std::string OutputPath(const std::string& besideInput) const = 0;

    // Whether path, a name in this place, reaches the input itself: a link to it or a
    // second name of it, which the output would take the place of.
    virtual bool IsTheInput(const std::string& path) const = 0;

    // An output to be named path on Commit; throws PlatformError Create when it
    // cannot be made or the file at path must be kept.
    virtual std::unique_ptr<OutputSink> Create(const std::string& path) = 0;
};

}  // namespace tavolin
