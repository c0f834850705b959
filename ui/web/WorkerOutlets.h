#pragma once
// The run's outlets in the page's worker: every report goes to the page as it comes.
#include "conversion/Outlets.h"

namespace tavolin::ui {

class WorkerOutlets : public Outlets {
public:
    void ShowCodecName(const std::string& name) override;
    void SetCodecVersion(CodecVersion version) override { version_ = version; }
    CodecVersion SelectedCodecVersion() const override { return version_; }
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    void ShowNotice(Notice notice) override;
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override;

private:
    CodecVersion version_ = kInitialVersion;
};

// The standard error report, as the window's box shows it.
void ReportError(const std::string& report);

}  // namespace tavolin::ui
