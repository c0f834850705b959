#include "cli/ConsoleOutlets.h"

#include "cli/ConsoleText.h"
#include "conversion/Notices.h"
#include "platform/TextEncoding.h"

#include <ostream>

namespace tavolin {

ConsoleOutlets::ConsoleOutlets(std::ostream& out, std::ostream& err, bool verbose, CodePage codePage)
    : out_(out), err_(err), verbose_(verbose), codePage_(codePage)
{
}

std::string ConsoleOutlets::Shown(std::string_view text) const
{
    return ConsoleText(text, codePage_);
}

void ConsoleOutlets::BeginFile(const std::string& path)
{
    path_ = path;
}

void ConsoleOutlets::ReportError(const std::string& text)
{
    err_ << Shown(path_) << ": " << Shown(text) << std::endl;
}

void ConsoleOutlets::ReportConverted(const ConversionResult& result)
{
    out_ << Shown(path_) << " -> " << Shown(result.OutputPath) << std::endl;
    if (result.SkippedPackets > 0)
        err_ << Shown(path_) << ": " << result.SkippedPackets << InCodePage(" 個の壊れたパケットを飛ばしました", codePage_)
             << std::endl;
}

void ConsoleOutlets::ShowCodecName(const std::string& name)
{
    if (verbose_)
        out_ << "codec: " << Shown(name) << '\n';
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
