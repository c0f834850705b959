#pragma once
// A run's outlets on the console: the notice "end" is the success line on
// standard output, any other notice is a failure on standard error. Every line
// is in the code page the paths are in, the locale's.
#include "conversion/Outlets.h"
#include "platform/PathText.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace tavolin {

class ConsoleOutlets : public Outlets {
public:
    ConsoleOutlets(std::ostream& out, std::ostream& err, bool verbose, CodePage codePage);

    // Starts the reports of one input; Failed() tells afterwards whether a notice said it failed.
    void BeginFile(const std::string& path);
    bool Failed() const { return failed_; }
    // text is in the code page, as the path is.
    void ReportError(const std::string& text);
    // A converted file whose output lacks the payloads of damaged packets: said, not a failure.
    void ReportSkippedPackets(std::uint32_t count);

    void ShowCodecName(const std::string& name) override;
    void SetVersionIndex(int index) override { versionIndex_ = index; }
    int VersionIndex() const override { return versionIndex_; }
    void ClearLog() override {}
    void AppendLog(const std::string& line) override;
    void ShowNotice(Notice notice) override;

private:
    std::ostream& out_;
    std::ostream& err_;
    bool verbose_;
    CodePage codePage_;
    int versionIndex_ = 1;  // the selector starts on "9"
    std::string path_;
    bool failed_ = false;
};

}  // namespace tavolin
