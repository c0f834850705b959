#pragma once
// Outlets that record every call in order, for comparing whole runs.
#include "conversion/Outlets.h"
#include "texts/Messages.h"
#include "ui/FormTable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavolin::test {

class RecordingOutlets : public Outlets {
public:
    void ShowCodecName(const std::string& name) override { calls.push_back("codec " + name); }
    void SetCodecVersion(CodecVersion shown) override
    {
        version = shown;
        calls.push_back("version " + std::to_string(ui::VersionItemOf(shown)));
    }
    CodecVersion SelectedCodecVersion() const override { return readBackVersion.value_or(version); }
    void ClearLog() override
    {
        log.clear();
        calls.push_back("clear");
    }
    void AppendLog(const std::string& line) override
    {
        log.push_back(line);
        calls.push_back("log " + line);
        if (onLog)
            onLog(line);
    }
    void ShowNotice(Notice notice) override
    {
        notices.push_back(NoticeText(notice));
        calls.push_back(std::string("notice ") + NoticeText(notice));
    }
    // Kept apart from calls: how many reports a run makes depends on the clock.
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override
    {
        progress.emplace_back(done, total);
        return progress.size() != cancelAtReport;
    }

    CodecVersion version = kInitialVersion;
    std::optional<CodecVersion> readBackVersion;  // what SelectedCodecVersion answers whatever was set, as a changed radio group's
    std::vector<std::string> calls;
    std::vector<std::string> log;
    std::vector<std::string> notices;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;  // done, total
    std::size_t cancelAtReport = 0;  // the report answered with false; 0 for none
    std::function<void(const std::string& line)> onLog;  // a fault to make at a point of the run
};

}  // namespace tavolin::test
