#pragma once
// The plan of a whole call, made before its first run: an output whose name holds
// one of the call's inputs, earlier or later, would destroy that input.
#include "platform/CodePage.h"

#include <optional>
#include <string>
#include <vector>

namespace tavolin {

struct PlannedFile {
    std::string Output;
    // Another input of the call that the output's name holds now (a second name of
    // it, or a link to it). The input itself there is the run's own refusal.
    std::optional<std::string> ReplacedInput;
};

// The plan of each of files, in their order.
std::vector<PlannedFile> PlanCall(const std::vector<std::string>& files, CodePage codePage);

}  // namespace tavolin
