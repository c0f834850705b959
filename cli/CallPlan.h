#pragma once
// The plan of a whole call, made before its first run: the files its arguments name, folders
// walked; where each output goes; and what would destroy an input or a result of the call (an
// output whose name holds one of the call's inputs, earlier or later, or two inputs of one output).
#include "cli/CallArguments.h"
#include "platform/CodePage.h"
#include "platform/FileIdentity.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavolin {

struct PlannedFile {
    enum class Kind {
        Convert,
        Link,            // met in a walk: passed over
        UnopenedFolder,  // of a walk: a failure
    };
    Kind What = Kind::Convert;
    std::string Input;
    std::optional<FileIdentity> Identity;      // the input's, as the plan found it
    std::optional<FileIdentity> WalkedFolder;  // the folder a walk found the file in
    std::vector<std::string> TargetFolders;    // with a target: the folders of the output's below it
    std::string Output;
    std::uint64_t Size = 0;  // the input's, as the plan found it
    // Another input of the call that the output's name holds now (a second name of
    // it, or a link to it). The input itself there is the run's own refusal.
    std::optional<std::string> ReplacedInput;
    // An earlier file of the call whose output may be this one's: this one's run waits for it.
    std::optional<std::size_t> After;
    bool Followed = false;  // a later file's output may be this one's: it waits for this one

};

struct CallPlan {
    std::vector<PlannedFile> Files;  // in the call's order
    std::size_t Others = 0;          // files in the folders passed over for their names
};

CallPlan PlanCall(const CallRequest& request, CodePage codePage);

}  // namespace tavolin
