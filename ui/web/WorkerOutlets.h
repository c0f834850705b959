#pragma once
// The run's outlets in the page's worker: every report goes to the page as it comes.
#include "conversion/Outlets.h"

namespace tavolin::ui {

class WorkerOutlets : public Outlets {
public:
    void ShowCodecName(const std::string& name) override;
    void SetVersionIndex(int index) override { versionIndex_ = index; }
    int VersionIndex() const override { return versionIndex_; }
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    void ShowNotice(Notice notice) override;
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override;

private:
    int versionIndex_ = 0;
};

// The standard error report, as the window's box shows it.
void ReportError(const std::string& report);

}  // namespace tavolin::ui
