#pragma once
// The console of a whole call, shared by its runs on every thread: each file's report is
// printed whole and in the call's order, whichever run ends first; on a terminal one progress
// line covers the call (files done, percent of all bytes, time left once steady), erased before
// any report; and a call of several files ends with its summary on standard error.
#include "conversion/Progress.h"
#include "platform/CodePage.h"
#include "platform/TerminalLine.h"
#include "texts/Messages.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace tavolin {

enum class FileEnd { Converted, Skipped, Failed, Dropped };  // Dropped: counted as nothing

// What a file's run printed and how it ended.
struct FileReport {
    std::string Out, Err;
    FileEnd End = FileEnd::Failed;
    std::uint64_t BytesWritten = 0;
};

class CallConsole {
public:
    // errIsTerminal: err shows the progress line. files and bytes: the call's, for the line;
    // jobs: the runs at once, each reporting its position as one slot.
    CallConsole(std::ostream& out, std::ostream& err, CodePage codePage, bool errIsTerminal, std::size_t files,
                std::uint64_t bytes, std::size_t jobs);
    ~CallConsole();

    // The index-th file's report, of an input of size bytes; printed once every earlier one is.
    void Finish(std::size_t index, std::uint64_t size, FileReport report);
    // The position of the run in slot in its input; from any thread.
    void Progress(std::size_t slot, std::uint64_t done);
    // The summary line, for a call of more than one file; others: files passed over for their names.
    void PrintSummary(std::size_t others);

    // Streams that print at once, the progress line erased first: for a call of one job, whose
    // lines come in its order anyway and as its run goes.
    std::ostream& Out() { return directOut_; }
    std::ostream& Err() { return directErr_; }

private:
    void Print(const FileReport& report);
    void DrawProgress();
    void EraseProgress();

    std::ostream& out_;
    std::ostream& err_;
    CodePage codePage_;
    bool errIsTerminal_;
    std::size_t files_;
    std::uint64_t bytes_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> slots_;  // each job's position in its input
    std::size_t jobs_;
    std::chrono::steady_clock::time_point begun_ = std::chrono::steady_clock::now();

    std::mutex mutex_;  // over everything below, and the streams
    std::map<std::size_t, FileReport> waiting_;  // reports of files whose earlier ones are not printed
    std::size_t nextToPrint_ = 0;
    std::size_t filesDone_ = 0;
    std::uint64_t bytesDone_ = 0;  // of the files done
    CallTally tally_;
    TerminalLine line_;  // the progress, which a signal's handler erases too

    class Direct : public std::streambuf {
    public:
        Direct(CallConsole& console, std::ostream& stream) : console_(console), stream_(stream) {}

    protected:
        std::streamsize xsputn(const char* bytes, std::streamsize n) override;
        int overflow(int byte) override;
        int sync() override;

    private:
        CallConsole& console_;
        std::ostream& stream_;
    };
    Direct directOutBuffer_{*this, out_};
    Direct directErrBuffer_{*this, err_};
    std::ostream directOut_{&directOutBuffer_};
    std::ostream directErr_{&directErrBuffer_};
    ProgressPace pace_;  // a call shorter than a second draws no line
};

}  // namespace tavolin
