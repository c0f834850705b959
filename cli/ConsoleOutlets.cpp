#include "cli/ConsoleOutlets.h"

#include "conversion/Notices.h"
#include "platform/TextEncoding.h"

#include <ostream>

namespace tavolin {

ConsoleOutlets::ConsoleOutlets(std::ostream& out, std::ostream& err, bool verbose, CodePage codePage)
    : out_(out), err_(err), verbose_(verbose), codePage_(codePage)
{
}

void ConsoleOutlets::BeginFile(const std::string& path)
{
    path_ = path;
}

void ConsoleOutlets::ReportError(const std::string& text)
{
    err_ << path_ << ": " << text << std::endl;
}

void ConsoleOutlets::ReportConverted(const ConversionResult& result)
{
    out_ << path_ << " -> " << result.OutputPath << std::endl;
    if (result.SkippedPackets > 0)
        err_ << path_ << ": " << result.SkippedPackets << InCodePage(" 個の壊れたパケットを飛ばしました", codePage_)
             << std::endl;
}

void ConsoleOutlets::ShowCodecName(const std::string& name)
{
    if (verbose_)
        out_ << "codec: " << name << '\n';
}

void ConsoleOutlets::AppendLog(const std::string& line)
{
    if (verbose_)
        out_ << line << '\n';
}

void ConsoleOutlets::ShowNotice(Notice notice)
{
    if (notice != Notice::End)
        ReportError(InCodePage(NoticeText(notice), codePage_));
}

}  // namespace tavolin
