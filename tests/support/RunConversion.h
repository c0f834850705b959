#pragma once
// One run of ConvertFile with recording outlets, its platform error caught.
#include "tests/support/RecordingOutlets.h"

#include <string>

namespace tavolin::test {

struct ConversionRun {
    RecordingOutlets outlets;
    std::string error;  // the platform error's text, empty when none
};

ConversionRun RunConversion(const std::string& path);

}  // namespace tavolin::test
