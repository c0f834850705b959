#pragma once
// The whole conversation between a run and whoever started it: the window,
// the command-line converter and the tests each implement it.
#include "conversion/CodecVersion.h"
#include "conversion/Notices.h"

#include <cstdint>
#include <string>

namespace tavolin {

class Outlets {
public:
    virtual ~Outlets() = default;
    virtual void ShowCodecName(const std::string& name) = 0;
    // The version set from the codec's name, and the one read back, which the run then
    // takes: a window's selector may answer otherwise.
    virtual void SetCodecVersion(CodecVersion version) = 0;
    virtual CodecVersion SelectedCodecVersion() const = 0;
    virtual void ClearLog() = 0;
    virtual void AppendLog(const std::string& line) = 0;
    // Whether the log's lines are shown at all: where not, the run need not make them.
    virtual bool KeepsLog() const { return true; }
    virtual void ShowNotice(Notice notice) = 0;  // returns once acknowledged
    // How many bytes of the input are done, of total; false cancels the run, which
    // then leaves nothing and shows no notice.
    virtual bool ShowProgress(std::uint64_t done, std::uint64_t total) = 0;
};

}  // namespace tavolin
