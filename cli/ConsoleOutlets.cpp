#include "ConsoleOutlets.h"

#include "Notices.h"
#include "WaveOutput.h"

#include <ostream>

namespace tavolin {

ConsoleOutlets::ConsoleOutlets(std::ostream& out, std::ostream& err, bool verbose)
    : out_(out), err_(err), verbose_(verbose)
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

void ConsoleOutlets::ShowNotice(const std::string& text)
{
    if (text == kNoticeEnd)
        out_ << path_ << " -> " << WaveOutputPath(path_) << std::endl;
    else
        ReportError(text);
}

}  // namespace tavolin
