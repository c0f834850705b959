#pragma once
// The window's behaviour, known to neither toolkit: each TForm1 handler hands over
// to it, and it is the run's outlets, shown through the form's view. It lives on
// the window's thread; the run goes on a thread of its own and reaches it only
// through the view's posted calls.
#include "conversion/Outlets.h"
#include "platform/CodePage.h"
#include "ui/FormView.h"
#include "ui/WindowThreadOutlets.h"

#include <string>
#include <vector>

namespace tavolin::ui {

class FormModel : public Outlets {
public:
    // codePage is the one paths are in, decided once at start-up.
    FormModel(FormView& view, CodePage codePage);

    // Every handler turns a fault into the standard error report; the window stays usable.
    void FormCreate();
    // 参照: a confirmed file becomes the path whatever its extension; cancel changes nothing.
    void Button1Click();
    // 実行: nothing is checked first, so an empty or stale path fails in the run as an error report.
    // The run goes on its own thread; until it ends the window takes no input but a close.
    void Button2Click();
    // The first file is taken; one without the ".wma" extension is refused with a
    // notice, shown while the refused path still stands, and the path is then emptied.
    void WMDropFiles(const std::vector<std::string>& paths);
    // The close button, Alt+F4: whether the window closes now. During a run it
    // does not: the run is cancelled, and the window closes once the run has stopped.
    bool CloseQuery();
    // The window goes now, as the program or the session ends: a run is cancelled,
    // and has stopped, its output cleaned up, when this returns.
    void StopRun();
    bool Running() const { return running_; }

    void ShowCodecName(const std::string& name) override;
    void SetCodecVersion(CodecVersion version) override;
    CodecVersion SelectedCodecVersion() const override;
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    // A box during a run comes with the caption back as it was; a window that is closing shows none.
    void ShowNotice(Notice notice) override;
    // The percentage on the caption; false once the window is closing, which cancels the run.
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override;

private:
    template <typename Body>
    void Handle(Body&& body);
    void ShowErrorReport(const std::string& report);
    // Whether a box may show now; during a run the caption is put back first.
    bool ReadyForBox();
    void ShowPercent(int percent);
    // On the run's thread.
    void Run(const std::string& path);
    // The run's end: the window takes input again, or closes.
    void EndRun();

    FormView& view_;
    CodePage codePage_;
    WindowThreadOutlets runOutlets_{*this, view_};
    bool running_ = false;
    bool closing_ = false;  // asked to close during the run
};

}  // namespace tavolin::ui
