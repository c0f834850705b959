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
    std::chrono::steady_clock::time_point last_;
};

}  // namespace tavolin
