#include "cli/CallJobs.h"

#include "cli/CallConsole.h"
#include "cli/CallPlan.h"
#include "cli/ConsoleOutlets.h"
#include "cli/CountedOutputs.h"
#include "conversion/ConversionError.h"
#include "conversion/ConvertFile.h"
#include "platform/FileIdentity.h"
#include "platform/InputFile.h"
#include "platform/PlatformError.h"
#include "platform/SpareDescriptors.h"
#include "platform/TargetTree.h"
#include "platform/TextEncoding.h"
#include "texts/Messages.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace tavolin {
namespace {

constexpr std::size_t kMostDefaultJobs = 8;  // past this, the collection benchmark went no faster on a local disk
// A job takes up to this many files of one folder at a time: its held folder serves them all,
// and jobs in different folders wait less on each other's names.
constexpr std::size_t kMostFilesTaken = 8;
constexpr std::size_t kTakesPerJob = 4;  // at least, so that the call's end finds every job busy
// What one run holds open at most: its input and its folder, its output, the output's folder,
// and the tree's walk to it; the rest is kept for the process's own.
constexpr std::size_t kDescriptorsPerJob = 8;
constexpr std::size_t kDescriptorsKept = 16;

using WrittenOutputs = std::vector<std::pair<FileIdentity, std::string>>;  // each output made, with its input

// The call's runs, shared by its threads.
class CallJobs {
public:
    CallJobs(const CallRequest& request, CodePage codePage, const CallPlan& plan, CallConsole& console,
             std::size_t jobs)
        : request_(request), codePage_(codePage), plan_(plan), console_(console), slots_(jobs),
          takes_(Takes(plan, jobs)), done_(plan.Files.size(), false)
    {
        if (request.target)
            tree_.emplace(*request.target);
        for (const PlannedFile& planned : plan.Files)
            if (planned.Identity && planned.What == PlannedFile::Kind::Convert)
                inputs_.emplace(*planned.Identity, planned.Input);
    }

    // Takes the call's files in order, a few of one folder at a time, until none is left. A file
    // waits only for an earlier one, taken before it: by another job, or by this one, done already.
    void Work(std::size_t slot)
    {
        for (std::size_t take = next_++; take + 1 < takes_.size(); take = next_++) {
            for (std::size_t i = takes_[take]; i < takes_[take + 1]; ++i)
                Work(slot, i);
            slots_[slot].Input = {};  // held no longer than its files' runs (on Windows, it cannot be renamed)
        }
    }

    bool AnyFailed() const { return failed_; }

private:
    // Where each take of files begins, and the end of the last: files of one folder in a row,
    // fewer where a job would otherwise be left idle at the call's end.
    static std::vector<std::size_t> Takes(const CallPlan& plan, std::size_t jobs)
    {
        const std::size_t most = std::clamp<std::size_t>(plan.Files.size() / (jobs * kTakesPerJob), 1, kMostFilesTaken);
        std::vector<std::size_t> starts;
        for (std::size_t i = 0; i < plan.Files.size(); ++i) {
            const bool sameFolder = !starts.empty() && plan.Files[i].WalkedFolder == plan.Files[i - 1].WalkedFolder &&
                                    plan.Files[i].TargetFolders == plan.Files[i - 1].TargetFolders;
            if (!sameFolder || i - starts.back() == most)
                starts.push_back(i);
        }
        starts.push_back(plan.Files.size());
        return starts;
    }

    void Work(std::size_t slot, std::size_t i)
    {
        const PlannedFile& planned = plan_.Files[i];
        if (planned.After) {
            std::unique_lock lock(mutex_);
            doneChanged_.wait(lock, [&] { return done_[*planned.After]; });
        }
        FileReport report = Run(planned, slot);
        if (planned.Followed) {
            {
                const std::lock_guard lock(mutex_);
                done_[i] = true;
            }
            doneChanged_.notify_all();
        }
        console_.Progress(slot, 0);
        failed_ = failed_ || report.End == FileEnd::Failed;
        console_.Finish(i, planned.Size, std::move(report));
    }

    FileReport Run(const PlannedFile& planned, std::size_t slot)
    {
        std::ostringstream& out = slots_[slot].Out;
        std::ostringstream& err = slots_[slot].Err;
        const bool direct = slots_.size() == 1;  // one job: printed as it runs
        ConsoleOutlets outlets(direct ? console_.Out() : out, direct ? console_.Err() : err, request_.verbose, codePage_,
                               [this, slot](std::uint64_t done) { console_.Progress(slot, done); });
        outlets.BeginFile(planned.Input);
        FileReport report;
        switch (planned.What) {
        case PlannedFile::Kind::Link:
            outlets.ReportError(InCodePage(kLinkPassedOver, codePage_));
            report.End = FileEnd::Skipped;
            break;
        case PlannedFile::Kind::UnopenedFolder:
            outlets.ReportError(ErrorReportText(UnopenedFolderText(planned.Input, codePage_)));
            break;
        case PlannedFile::Kind::Convert:
            report = Convert(planned, outlets, slot);
            break;
        }
        report.Out = out.str();
        report.Err = err.str();
        out.str({});
        err.str({});
        return report;
    }

    // The folder of the tree the file's output goes to, kept for the job's next file, which is
    // most often in the same folder; nullptr where it cannot be reached.
    const Folder* TargetFolder(const PlannedFile& planned, std::size_t slot)
    {
        HeldTarget& held = slots_[slot].Target;
        if (!held.Held || held.Names != planned.TargetFolders) {
            held.Held = tree_->Open(planned.TargetFolders);
            held.Names = planned.TargetFolders;
        }
        return held.Held.get();
    }

    // The folder a walk found the file in, kept for the take's next file, which is most often
    // found there too; nothing for a file the call names by itself.
    std::optional<WalkedFolder> InputFolder(const PlannedFile& planned, std::size_t slot)
    {
        if (!planned.WalkedFolder)
            return std::nullopt;
        HeldInputFolder& held = slots_[slot].Input;
        if (held.Identity != planned.WalkedFolder) {
            held.Held = OpenWalkedFolder(planned.Input, *planned.WalkedFolder);
            held.Identity = planned.WalkedFolder;
        }
        return held.Held;
    }

    FileReport Convert(const PlannedFile& planned, ConsoleOutlets& outlets, std::size_t slot)
    {
        FileReport report;
        const Folder* target = nullptr;
        if (tree_ && !(target = TargetFolder(planned, slot))) {
            outlets.ReportError(ErrorReportText(ErrorText(PlatformError(ErrorKind::Create, planned.Output), codePage_)));
            return report;
        }
        if (request_.noClobber && OutputExists(planned, target))
            return Skipped(planned, outlets);
        if (const std::optional<std::string> refusal = Refusal(planned)) {
            outlets.ReportError(ErrorReportText(*refusal));
            return report;
        }
        try {
            RunFiles files = OpenRunFiles(planned.Input, InputFolder(planned, slot),
                                          target ? std::optional<OutputTarget>({*target, planned.Output}) : std::nullopt);
            // Asked of the very file that the run then replaces: the plan and the commit agree.
            const std::optional<FileIdentity> earlier = files.Outputs->EarlierFile(planned.Output);
            if (request_.noClobber && earlier)
                return Skipped(planned, outlets);
            if (const std::optional<std::string> replaced = ReplacedInput(planned, earlier)) {
                outlets.ReportError(ErrorReportText(ErrorText(
                    ConversionError(ConversionErrorKind::ReplacesInput, planned.Output, *replaced), codePage_)));
                return report;
            }
            files.Outputs = std::make_unique<CountedOutputs>(std::move(files.Outputs), report.BytesWritten);
            const ConversionResult result = ConvertFile(std::move(files), outlets, codePage_, request_.options);
            if (result.Notice != Notice::End)
                return report;
            outlets.ReportConverted(result);
            if (planned.Followed)
                Written(planned, target);
            report.End = FileEnd::Converted;
        } catch (const OutputNameTaken&) {
            if (request_.noClobber)
                return Skipped(planned, outlets);
            outlets.ReportError(CurrentErrorReportText(codePage_));
        } catch (...) {
            outlets.ReportError(CurrentErrorReportText(codePage_));
        }
        return report;
    }

    // -n: the output's name holds a file, whenever the run found it there.
    FileReport Skipped(const PlannedFile& planned, ConsoleOutlets& outlets) const
    {
        outlets.ReportError(ExistingOutputText(planned.Output, codePage_));
        FileReport report;
        report.End = FileEnd::Skipped;
        return report;
    }

    // Another input of the call that the file at the output's name is, now.
    std::optional<std::string> ReplacedInput(const PlannedFile& planned, const std::optional<FileIdentity>& earlier) const
    {
        if (!earlier || earlier == planned.Identity)
            return std::nullopt;
        const auto input = inputs_.find(*earlier);
        return input == inputs_.end() ? std::nullopt : std::optional<std::string>(input->second);
    }

    std::optional<FileIdentity> AtOutput(const PlannedFile& planned, const Folder* target) const
    {
        return target ? IdentifyFileIn(*target, planned.Output) : IdentifyFile(planned.Output);
    }

    bool OutputExists(const PlannedFile& planned, const Folder* target) const
    {
        return AtOutput(planned, target).has_value();
    }

    void Written(const PlannedFile& planned, const Folder* target)
    {
        if (const std::optional<FileIdentity> identity = AtOutput(planned, target)) {
            const std::lock_guard lock(mutex_);
            written_.emplace_back(*identity, planned.Input);
        }
    }

    // Why the file is not converted at all, or nothing: its output would replace an input
    // of the call, or the file an earlier one of the call was just converted to.
    std::optional<std::string> Refusal(const PlannedFile& planned)
    {
        if (planned.ReplacedInput)
            return ErrorText(ConversionError(ConversionErrorKind::ReplacesInput, planned.Output, *planned.ReplacedInput),
                             codePage_);
        if (!planned.After)
            return std::nullopt;  // no earlier file's output can be this one's
        const std::optional<FileIdentity> before = IdentifyFile(planned.Output);
        const std::lock_guard lock(mutex_);
        const auto earlier = std::find_if(written_.begin(), written_.end(),
                                          [&](const auto& entry) { return before && entry.first == *before; });
        if (earlier == written_.end())
            return std::nullopt;
        return SameOutputText(planned.Output, earlier->second, codePage_);
    }

    const CallRequest& request_;
    CodePage codePage_;
    const CallPlan& plan_;
    CallConsole& console_;
    std::optional<TargetTree> tree_;
    struct HeldTarget {
        std::vector<std::string> Names;
        std::unique_ptr<Folder> Held;
    };
    struct HeldInputFolder {
        std::optional<FileIdentity> Identity;
        WalkedFolder Held;
    };
    // What a job keeps from one file to the next: the folders its last file was found in and went
    // to, and the streams that hold a file's report.
    struct Slot {
        HeldInputFolder Input;
        HeldTarget Target;
        std::ostringstream Out;
        std::ostringstream Err;
    };
    std::vector<Slot> slots_;
    std::vector<std::size_t> takes_;
    std::atomic<std::size_t> next_{0};  // the next take
    std::atomic<bool> failed_{false};
    std::mutex mutex_;  // over done_ and written_
    std::condition_variable doneChanged_;
    std::vector<bool> done_;
    WrittenOutputs written_;
    std::map<FileIdentity, std::string> inputs_;  // each input of the call, by the first name that reached it
};

// As many as asked, no more than there are files, and as many as the descriptors allow.
std::size_t JobsOf(const CallRequest& request, std::size_t files)
{
    const std::size_t spare = SpareDescriptors();
    const std::size_t allowed = spare > kDescriptorsKept ? (spare - kDescriptorsKept) / kDescriptorsPerJob : 0;
    return std::max<std::size_t>(1, std::min({request.jobs.value_or(DefaultJobs()), files, allowed}));
}

}  // namespace

std::size_t DefaultJobs()
{
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostDefaultJobs);
}

bool ConvertCall(const CallRequest& request, CodePage codePage, std::ostream& out, std::ostream& err,
                 bool errIsTerminal)
{
    const CallPlan plan = PlanCall(request, codePage);
    std::uint64_t bytes = 0;
    for (const PlannedFile& planned : plan.Files)
        bytes += planned.Size;
    const std::size_t jobs = JobsOf(request, plan.Files.size());
    CallConsole console(out, err, codePage, errIsTerminal, plan.Files.size(), bytes, jobs);
    bool failed = false;
    {
        CallJobs call(request, codePage, plan, console, jobs);
        if (jobs == 1) {
            call.Work(0);
        } else {
            std::vector<std::jthread> threads;
            for (std::size_t slot = 0; slot < jobs; ++slot)
                threads.emplace_back([&call, slot] { call.Work(slot); });
        }
        failed = call.AnyFailed();
    }  // the tree's emptied folders go before the summary
    if (plan.Files.size() > 1)
        console.PrintSummary(plan.Others);
    return !failed;
}

}  // namespace tavolin
