#pragma once
// Where a run's output goes: the place its input was found in, or a folder of a target tree.
#include "platform/FileIdentity.h"
#include "platform/OutputSink.h"

#include <memory>
#include <optional>
#include <string>

namespace tavolin {

class OutputPlace {
public:
    virtual ~OutputPlace() = default;

    // The output's path here, given the path it would have beside the input.
    virtual std::string OutputPath(const std::string& besideInput) const = 0;

    // The file path, a name in this place, holds: looked at the first time any of these is
    // asked of path, and from then on the one file that they and the output's commit go
    // by. Empty when nothing stood there.
    virtual std::optional<FileIdentity> EarlierFile(const std::string& path) = 0;

    // Whether that file is the input itself: a link to it or a second name of it, which
    // the output would take the place of.
    virtual bool IsTheInput(const std::string& path) = 0;

    // An output to be named path on Commit, in that file's place only; throws
    // PlatformError Create when it cannot be made or the file at path must be kept.
    virtual std::unique_ptr<OutputSink> Create(const std::string& path) = 0;
};

}  // namespace tavolin
