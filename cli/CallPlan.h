#pragma once
// The plan of a whole call, made before its first run: an output whose name holds
// one of the call's inputs, earlier or later, would destroy that input.
#include "platform/CodePage.h"
#include "platform/FileIdentity.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavolin {

struct CallPlan {
    std::vector<std::string> Outputs;  // each file's, in the files' order

    // Each input of the call by the file it is (a link's target, as its run opens it), with
    // the first argument that names it; and the same for each argument, empty where none.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::map<Key, std::string> Inputs;
    std::vector<std::optional<Key>> InputKeys;
};

// The plan of each of files, in their order.
CallPlan PlanCall(const std::vector<std::string>& files, CodePage codePage);

// Another input of the call that earlier, the file that the output of the call's file index
// holds at its name, is (a second name of it, or a link's target). The input itself there
// is the run's own refusal.
std::optional<std::string> ReplacedInput(const CallPlan& plan, std::size_t index,
                                         const std::optional<FileIdentity>& earlier);

}  // namespace tavolin
