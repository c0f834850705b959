#pragma once
// Outlets that record every call in order, for comparing whole runs.
#include "conversion/Outlets.h"

#include <functional>
#include <string>
#include <vector>

namespace tavolin::test {

class RecordingOutlets : public Outlets {
public:
    void ShowCodecName(const std::string& name) override { calls.push_back("codec " + name); }
    void SetVersionIndex(int index) override
    {
        versionIndex = index;
        calls.push_back("version " + std::to_string(index));
    }
    int VersionIndex() const override { return versionIndex; }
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

    int versionIndex = 1;
    std::vector<std::string> calls;
    std::vector<std::string> log;
    std::vector<std::string> notices;
    std::function<void(const std::string& line)> onLog;  // a fault to make at a point of the run
};

}  // namespace tavolin::test
