#pragma once
// The run's outlets on the run's own thread: each call is made to the window's
// outlets on the window's thread, in the order the run makes it. A call that
// returns nothing is posted and the run goes on; one that answers, and a notice,
// which returns once acknowledged, wait for the window.
#include "conversion/Outlets.h"
#include "ui/FormView.h"

#include <future>
#include <type_traits>

namespace tavolin::ui {

// call's result, made on the window's thread; what it throws is thrown here.
template <typename Call>
std::invoke_result_t<Call> WaitOnWindowThread(FormView& view, Call&& call)
{
    std::packaged_task<std::invoke_result_t<Call>()> task(std::forward<Call>(call));
    auto result = task.get_future();
    view.Post([&task] { task(); });
    return result.get();
}

class WindowThreadOutlets : public Outlets {
public:
    WindowThreadOutlets(Outlets& window, FormView& view) : window_(window), view_(view) {}

    void ShowCodecName(const std::string& name) override;
    void SetCodecVersion(CodecVersion version) override;
    CodecVersion SelectedCodecVersion() const override;
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    void ShowNotice(Notice notice) override;
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override;

private:
    Outlets& window_;
    FormView& view_;
};

}  // namespace tavolin::ui
