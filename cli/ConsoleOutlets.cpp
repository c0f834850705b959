/*
 * Reports one input's run on the console. BeginFile records the path, the batch place and the
 * start time that later reports use. Every line that comes from outside passes through Shown's
 * escaping. Each report that writes a line first erases the progress line, so a drawn percentage
 * never mixes with text. Success lines go to out; failures and skipped-packet notes go to err.
 */
#include "cli/ConsoleOutlets.h"

#include "cli/ConsoleText.h"
#include "platform/TextEncoding.h"
#include "texts/Messages.h"

#include <ostream>
#include <string>

namespace tavolin {

namespace {

constexpr std::chrono::seconds kQuietStart{1};  // a run shorter than this shows no progress

}  // namespace

ConsoleOutlets::ConsoleOutlets(std::ostream& out, std::ostream& err, bool verbose, CodePage codePage,
                               bool errIsTerminal)
    : out_(out), err_(err), verbose_(verbose), codePage_(codePage), errIsTerminal_(errIsTerminal), progress_(err)
{
}

std::string ConsoleOutlets::Shown(std::string_view text) const
{
    return ConsoleText(text, codePage_);
}

void ConsoleOutlets::BeginFile(const std::string& path, std::size_t number, std::size_t count)
{
    path_ = path;
    // Only a call of more than one file gets a place: number 3 of count 12 gives "[3/12] ", and a
    // single file shows the bare percentage.
    batchPlace_ = count > 1 ? "[" + std::to_string(number) + "/" + std::to_string(count) + "] " : "";
    begun_ = std::chrono::steady_clock::now();
}

bool ConsoleOutlets::ShowProgress(std::uint64_t done, std::uint64_t total)
{
    // Progress is drawn only on a terminal, and only once the file's run has lasted a second; it
    // never cancels, so it always returns true.
    if (!errIsTerminal_ || std::chrono::steady_clock::now() - begun_ < kQuietStart)
        return true;
    // A total of zero shows 100%; 250 of 1000 shows 25%.
    progress_.Draw(batchPlace_ + std::to_string(total > 0 ? done * 100 / total : 100) + "%");
    return true;
}

void ConsoleOutlets::ReportError(const std::string& text)
{
    progress_.Erase();
    err_ << Shown(path_) << ": " << Shown(text) << std::endl;
}

void ConsoleOutlets::ReportConverted(const ConversionResult& result)
{
    progress_.Erase();
    out_ << Shown(path_) << " -> " << Shown(result.OutputPath) << std::endl;
    if (result.SkippedPackets > 0)
        err_ << Shown(path_) << ": " << SkippedPacketsText(result.SkippedPackets, codePage_) << std::endl;
}

void ConsoleOutlets::ShowCodecName(const std::string& name)
{
    if (!verbose_)
        return;
    progress_.Erase();
    out_ << kCodecLabel << Shown(name) << '\n';
}

void ConsoleOutlets::AppendLog(const std::string& line)
{
    progress_.Erase();
    if (verbose_)
        out_ << Shown(line) << '\n';
}

void ConsoleOutlets::ShowNotice(Notice notice)
{
    // The end notice is a success that ReportConverted reports from the result, so only other
    // notices become error lines.
    if (notice != Notice::End)
        ReportError(InCodePage(NoticeText(notice), codePage_));
}

}  // namespace tavolin
