#include "cli/ConsoleOutlets.h"

#include "conversion/Notices.h"
#include "conversion/WaveOutput.h"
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
    failed_ = false;
}

void ConsoleOutlets::ReportError(const std::string& text)
{
    err_ << path_ << ": " << text << std::endl;
    failed_ = true;
}

void ConsoleOutlets::ReportSkippedPackets(std::uint32_t count)
{
    err_ << path_ << ": " << count << InCodePage(" 個の壊れたパケットを飛ばしました", codePage_) << std::endl;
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
    if (notice == Notice::End)
        out_ << path_ << " -> " << WaveOutputPath(path_, codePage_) << std::endl;
    else
        ReportError(InCodePage(NoticeText(notice), codePage_));
}

}  // namespace tavolin
