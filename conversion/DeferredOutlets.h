#pragma once
// Outlets that hold back every call but the progress reports, to make them later
// in the same order: a run reports through them while what it shows is not yet sure.
#include "conversion/Outlets.h"

#include <functional>
#include <string>
#include <vector>

namespace tavolin {

class DeferredOutlets final : public Outlets {
public:
    // version is what SelectedCodecVersion answers meanwhile.
    DeferredOutlets(Outlets& outlets, CodecVersion version) : outlets_(outlets), version_(version) {}

    void ShowCodecName(const std::string& name) override;
    void SetCodecVersion(CodecVersion version) override;
    CodecVersion SelectedCodecVersion() const override { return version_; }
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    bool KeepsLog() const override { return outlets_.KeepsLog(); }
    void ShowNotice(Notice notice) override;
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override { return outlets_.ShowProgress(done, total); }

    // Makes the calls held back, in order.
    void Release();

private:
    Outlets& outlets_;
    CodecVersion version_;
    std::vector<std::function<void(Outlets&)>> held_;
};

}  // namespace tavolin
