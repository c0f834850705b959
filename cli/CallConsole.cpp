#include "cli/CallConsole.h"

#include <algorithm>
#include <ostream>

namespace tavolin {
namespace {

constexpr std::chrono::seconds kQuietStart{1};                // a call shorter than this shows no progress
constexpr std::chrono::seconds kSteadyAfter{3};               // the time left is a guess before this
constexpr std::uint64_t kSteadyPermille = 20;                 // and before this share of the bytes

}  // namespace

CallConsole::CallConsole(std::ostream& out, std::ostream& err, CodePage codePage, bool errIsTerminal,
                         std::size_t files, std::uint64_t bytes, std::size_t jobs)
    : out_(out), err_(err), codePage_(codePage), errIsTerminal_(errIsTerminal), files_(files), bytes_(bytes),
      slots_(std::make_unique<std::atomic<std::uint64_t>[]>(jobs)), jobs_(jobs), line_(err), pace_(kQuietStart)
{
}

CallConsole::~CallConsole()
{
    const std::lock_guard lock(mutex_);
    EraseProgress();
}

void CallConsole::Finish(std::size_t index, std::uint64_t size, FileReport report)
{
    const std::lock_guard lock(mutex_);
    ++filesDone_;
    bytesDone_ += size;
    waiting_.emplace(index, std::move(report));
    bool printed = false;
    for (auto next = waiting_.find(nextToPrint_); next != waiting_.end(); next = waiting_.find(++nextToPrint_)) {
        printed = printed || !next->second.Out.empty();
        Print(next->second);
        waiting_.erase(next);
    }
    // A terminal or a pipe sees the files' lines once they are done, in one write for all those printed here.
    if (printed)
        out_.flush();
    DrawProgress();
}

void CallConsole::Print(const FileReport& report)
{
    if (!report.Out.empty() || !report.Err.empty())
        EraseProgress();  // nothing when no line is shown
    if (!report.Out.empty())
        out_ << report.Out;
    // The standard output flushed before: where both streams go to one file, the lines keep their order.
    if (!report.Err.empty()) {
        out_.flush();
        err_ << report.Err << std::flush;
    }
    switch (report.End) {
    case FileEnd::Converted:
        ++tally_.Converted;
        tally_.BytesWritten += report.BytesWritten;  // a failed run's output is gone, its bytes with it
        break;
    case FileEnd::Skipped: ++tally_.Skipped; break;
    case FileEnd::Failed: ++tally_.Failed; break;
    case FileEnd::Dropped: break;
    }
}

void CallConsole::Progress(std::size_t slot, std::uint64_t done)
{
    slots_[slot].store(done);
    if (!errIsTerminal_)
        return;
    const std::unique_lock lock(mutex_, std::try_to_lock);  // a run never waits for the console
    if (lock.owns_lock())
        DrawProgress();
}

void CallConsole::DrawProgress()
{
    if (!errIsTerminal_ || !pace_.Due())
        return;
    const auto now = std::chrono::steady_clock::now();
    std::uint64_t done = bytesDone_;
    for (std::size_t i = 0; i < jobs_; ++i)
        done += slots_[i].load();
    done = std::min(done, bytes_);
    std::optional<std::uint64_t> left;
    const auto elapsed = now - begun_;
    if (elapsed >= kSteadyAfter && done * 1000 >= kSteadyPermille * bytes_ && done > 0) {
        const double seconds = std::chrono::duration<double>(elapsed).count();
        left = static_cast<std::uint64_t>(seconds * static_cast<double>(bytes_ - done) / static_cast<double>(done));
    }
    const std::string line = CallProgressText(filesDone_, files_, static_cast<unsigned>(Percent(done, bytes_)), left, codePage_);
    line_.Draw(line);
}

void CallConsole::EraseProgress() { line_.Erase(); }

std::streamsize CallConsole::Direct::xsputn(const char* bytes, std::streamsize n)
{
    const std::lock_guard lock(console_.mutex_);
    console_.EraseProgress();
    stream_.write(bytes, n);
    return stream_ ? n : 0;
}

int CallConsole::Direct::overflow(int byte)
{
    if (byte == traits_type::eof())
        return traits_type::not_eof(byte);
    const char one = static_cast<char>(byte);
    return xsputn(&one, 1) == 1 ? byte : traits_type::eof();
}

int CallConsole::Direct::sync()
{
    const std::lock_guard lock(console_.mutex_);
    stream_.flush();
    return stream_ ? 0 : -1;
}

void CallConsole::PrintSummary(std::size_t others)
{
    const std::lock_guard lock(mutex_);
    EraseProgress();
    tally_.Others = others;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun_).count();
    err_ << CallSummaryText(tally_, seconds, codePage_) << std::endl;
}

}  // namespace tavolin
