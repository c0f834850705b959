#include "cli/ConsoleOutlets.h"

#include "cli/ConsoleText.h"
#include "platform/TextEncoding.h"
#include "texts/Messages.h"

#include <ostream>
#include <string>
#include <utility>

namespace tavolin {

ConsoleOutlets::ConsoleOutlets(std::ostream& out, std::ostream& err, bool verbose, CodePage codePage,
                               ProgressReport progress)
    : out_(out), err_(err), verbose_(verbose), codePage_(codePage), progress_(std::move(progress))
{
}

std::string ConsoleOutlets::Shown(std::string_view text) const
{
    return ConsoleText(text, codePage_);
}

void ConsoleOutlets::BeginFile(const std::string& path) { path_ = path; }

bool ConsoleOutlets::ShowProgress(std::uint64_t done, std::uint64_t)
{
    if (progress_)
        progress_(done);
    return true;
}

void ConsoleOutlets::ReportError(const std::string& text)
{
    err_ << Shown(path_) << ": " << Shown(text) << '\n';
}

void ConsoleOutlets::ReportConverted(const ConversionResult& result)
{
    out_ << Shown(path_) << " -> " << Shown(result.OutputPath) << '\n';
    if (result.SkippedPackets > 0)
        err_ << Shown(path_) << ": " << SkippedPacketsText(result.SkippedPackets, codePage_) << '\n';
}

void ConsoleOutlets::ShowCodecName(const std::string& name)
{
    if (verbose_)
        out_ << kCodecLabel << Shown(name) << '\n';
}

void ConsoleOutlets::AppendLog(const std::string& line)
{
    if (verbose_)
        out_ << Shown(line) << '\n';
}

void ConsoleOutlets::ShowNotice(Notice notice)
{
    if (notice != Notice::End)
        ReportError(InCodePage(NoticeText(notice), codePage_));
}

}  // namespace tavolin
