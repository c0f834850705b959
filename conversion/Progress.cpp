#include "conversion/Progress.h"

#include <algorithm>

namespace tavolin {
namespace {

constexpr std::uint64_t kSteps = 1000;
constexpr std::chrono::milliseconds kInterval{100};

}  // namespace

Progress::Progress(Outlets& outlets, std::uint64_t total)
    : outlets_(outlets), total_(total), step_(std::max<std::uint64_t>(total / kSteps, 1)), next_(step_),
      last_(std::chrono::steady_clock::now())
{
}

// The clock is read only once a step is passed, so a block costs one comparison.
void Progress::Report(std::uint64_t done)
{
    next_ = done + step_;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < kInterval)
        return;
    last_ = now;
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
