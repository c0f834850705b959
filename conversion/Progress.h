#pragma once
// The run's progress reports, few enough to cost nothing: one at most every
// thousandth of the input and every tenth of a second, and one at the end.
#include "conversion/Outlets.h"

#include <chrono>
#include <cstdint>
#include <exception>

namespace tavolin {

// Thrown when the outlets answer a report with false; it passes every handler that
// would turn a fault into an error report.
class RunCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "run cancelled"; }
};

// The whole percent of total that done is, rounded down; an empty input is done at once.
constexpr int Percent(std::uint64_t done, std::uint64_t total)
{
    return total > 0 ? static_cast<int>(done * 100 / total) : 100;
}

// The one rule of how often progress is shown, by the run's reports and by the console's
// line over a whole call: at most once a tenth of a second, and the first time once
// firstAfter has passed since the pace began.
class ProgressPace {
public:
    static constexpr std::chrono::milliseconds kInterval{100};

    explicit ProgressPace(std::chrono::steady_clock::duration firstAfter = kInterval);

    // Whether progress is to be shown now; if so, the next time is an interval on.
    bool Due();

private:
    std::chrono::steady_clock::time_point next_;
};

// Every front shows each report it is given, so the run's reports keep the pace.
class Progress {
public:
    Progress(Outlets& outlets, std::uint64_t total);

    // A copy loop's position in the input; cheap unless a report is due.
    void At(std::uint64_t done)
    {
        if (done >= next_)
            Report(done);
    }

    // The report that the input is done.
    void Finish();

private:
    void Report(std::uint64_t done);
    void Send(std::uint64_t done);

    Outlets& outlets_;
    std::uint64_t total_;
    std::uint64_t step_;
    std::uint64_t next_;
    ProgressPace pace_;
};

}  // namespace tavolin
