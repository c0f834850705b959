#include "conversion/Progress.h"

#include <algorithm>

namespace tavolin {
namespace {

constexpr std::uint64_t kSteps = 1000;

}  // namespace

ProgressPace::ProgressPace(std::chrono::steady_clock::duration firstAfter)
    : next_(std::chrono::steady_clock::now() + firstAfter)
{
}

bool ProgressPace::Due()
{
    const auto now = std::chrono::steady_clock::now();
    if (now < next_)
        return false;
    next_ = now + kInterval;
    return true;
}

Progress::Progress(Outlets& outlets, std::uint64_t total)
    : outlets_(outlets), total_(total), step_(std::max<std::uint64_t>(total / kSteps, 1)), next_(step_)
{
}

// The clock is read only once a step is passed, so a block costs one comparison.
void Progress::Report(std::uint64_t done)
{
    next_ = done + step_;
    if (pace_.Due())
        Send(std::min(done, total_));
}

void Progress::Finish()
{
    Send(total_);
}

void Progress::Send(std::uint64_t done)
{
    if (!outlets_.ShowProgress(done, total_))
        throw RunCancelled();
}

}  // namespace tavolin
