#include "cli/CallPlan.h"

#include "conversion/OutputName.h"

namespace tavolin {

CallPlan PlanCall(const std::vector<std::string>& files, CodePage codePage)
{
    CallPlan plan;
    for (const std::string& file : files) {
        plan.Outputs.push_back(WaveOutputPath(file, codePage));
        const std::optional<FileIdentity> identity = IdentifyLinkTarget(file);
        plan.InputKeys.push_back(identity ? std::optional(CallPlan::Key{identity->Volume, identity->File}) : std::nullopt);
        if (plan.InputKeys.back())
            plan.Inputs.emplace(*plan.InputKeys.back(), file);
    }
    return plan;
}

std::optional<std::string> ReplacedInput(const CallPlan& plan, std::size_t index,
                                         const std::optional<FileIdentity>& earlier)
{
    if (!earlier)
        return std::nullopt;
    const CallPlan::Key key{earlier->Volume, earlier->File};
    const auto input = plan.Inputs.find(key);
    if (input == plan.Inputs.end() || key == plan.InputKeys[index])
        return std::nullopt;
    return input->second;
}

}  // namespace tavolin
