#include "cli/CallPlan.h"

#include "conversion/OutputName.h"
#include "platform/FileIdentity.h"

#include <map>
#include <utility>

namespace tavolin {

std::vector<PlannedFile> PlanCall(const std::vector<std::string>& files, CodePage codePage)
{
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::map<Key, std::size_t> inputs;  // each input file, by the first argument that names it
    std::vector<std::optional<Key>> inputKeys;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::optional<FileIdentity> identity = IdentifyLinkTarget(files[i]);
        inputKeys.push_back(identity ? std::optional<Key>(Key{identity->Volume, identity->File}) : std::nullopt);
        if (inputKeys.back())
            inputs.emplace(*inputKeys.back(), i);
    }
    std::vector<PlannedFile> plan;
    for (std::size_t i = 0; i < files.size(); ++i) {
        PlannedFile planned{WaveOutputPath(files[i], codePage), std::nullopt};
        if (const std::optional<FileIdentity> atOutput = IdentifyFile(planned.Output)) {
            const Key key{atOutput->Volume, atOutput->File};
            const auto input = inputs.find(key);
            if (input != inputs.end() && key != inputKeys[i])
                planned.ReplacedInput = files[input->second];
        }
        plan.push_back(std::move(planned));
    }
    return plan;
}

}  // namespace tavolin
