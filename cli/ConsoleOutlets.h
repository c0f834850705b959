#pragma once
// A run's outlets on the console: a converted file is the success line on
// standard output, any notice but "end" a failure on standard error. Every line
// is in the code page the paths are in, the locale's; what in it comes from outside
// the program is shown escaped, so no name or file can drive the terminal. The lines
// go to the streams given, which hold one file's report until the call prints it;
// progress goes to the call's progress line.
#include "conversion/ConvertFile.h"
#include "conversion/Outlets.h"
#include "platform/CodePage.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tavolin {

class ConsoleOutlets : public Outlets {
public:
    // progress: told the run's position in its input.
    using ProgressReport = std::function<void(std::uint64_t done)>;
    ConsoleOutlets(std::ostream& out, std::ostream& err, bool verbose, CodePage codePage,
                   ProgressReport progress = {});

    // Starts the reports of one input.
    void BeginFile(const std::string& path);
    // text is in the code page, as the path is.
    void ReportError(const std::string& text);
    // A run that wrote its output: the output's name, and the damaged packets its
    // output lacks the payloads of, which are said but are no failure.
    void ReportConverted(const ConversionResult& result);

    void ShowCodecName(const std::string& name) override;
    void SetCodecVersion(CodecVersion version) override { version_ = version; }
    CodecVersion SelectedCodecVersion() const override { return version_; }
    void ClearLog() override {}
    void AppendLog(const std::string& line) override;
    bool KeepsLog() const override { return verbose_; }
    // Only a failure is reported here; the converted file, from the run's result.
    void ShowNotice(Notice notice) override;
    // The console never cancels (Ctrl-C ends the program).
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override;

private:
    std::string Shown(std::string_view text) const;

    std::ostream& out_;
    std::ostream& err_;
    bool verbose_;
    CodePage codePage_;
    ProgressReport progress_;
    CodecVersion version_ = kInitialVersion;
    std::string path_;
};

}  // namespace tavolin
