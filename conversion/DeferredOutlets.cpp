/*
 * Queues each outlet call as a closure holding copies of its arguments, so that a run's display
 * calls are replayed later, in their order, through Release.
 */
#include "conversion/DeferredOutlets.h"

namespace tavolin {

void DeferredOutlets::ShowCodecName(const std::string& name)
{
    held_.emplace_back([name](Outlets& outlets) { outlets.ShowCodecName(name); });
}

void DeferredOutlets::SetCodecVersion(CodecVersion version)
{
    // Kept at once, so SelectedCodecVersion answers with the set version before the release.
    version_ = version;
    held_.emplace_back([version](Outlets& outlets) { outlets.SetCodecVersion(version); });
}

void DeferredOutlets::ClearLog()
{
    held_.emplace_back([](Outlets& outlets) { outlets.ClearLog(); });
}

void DeferredOutlets::AppendLog(const std::string& line)
{
    held_.emplace_back([line](Outlets& outlets) { outlets.AppendLog(line); });
}

void DeferredOutlets::ShowNotice(Notice notice)
{
    held_.emplace_back([notice](Outlets& outlets) { outlets.ShowNotice(notice); });
}

void DeferredOutlets::Release()
{
    for (const auto& call : held_)
        call(outlets_);
    // Cleared, so that a second Release replays nothing twice.
    held_.clear();
}

}  // namespace tavolin
