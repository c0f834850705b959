#pragma once
// A run's outlets on the console: a converted file is the success line on
// standard output, any notice but "end" a failure on standard error. Every line
// is in the code page the paths are in, the locale's; what in it comes from outside
// the program is shown escaped, so no name or file can drive the terminal. On a
// terminal, a run that lasts shows one progress line on standard error, erased
// before anything else is printed.
#include "conversion/ConvertFile.h"
#include "conversion/Outlets.h"
#include "platform/CodePage.h"
#include "platform/TerminalLine.h"

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tavolin {

class ConsoleOutlets : public Outlets {
public:
    // errIsTerminal: err is a terminal, where the progress line can be rewritten in place.
    ConsoleOutlets(std::ostream& out, std::ostream& err, bool verbose, CodePage codePage, bool errIsTerminal = false);

    // Starts the reports of one input, the number-th of count.
    void BeginFile(const std::string& path, std::size_t number = 1, std::size_t count = 1);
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
    // Only a failure is reported here; the converted file, from the run's result.
    void ShowNotice(Notice notice) override;
    // Shown once the run has lasted a second; the console never cancels (Ctrl-C ends the program).
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override;

private:
    std::string Shown(std::string_view text) const;

    std::ostream& out_;
    std::ostream& err_;
    bool verbose_;
    CodePage codePage_;
    CodecVersion version_ = kInitialVersion;
    std::string path_;
    bool errIsTerminal_;
    std::string batchPlace_;  // "[2/5] " in a batch, else empty
    std::chrono::steady_clock::time_point begun_;
    TerminalLine progress_;
};

}  // namespace tavolin
