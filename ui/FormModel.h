#pragma once
// The window's behaviour, known to neither toolkit: each TForm1 handler hands over
// to it, and it is the run's outlets, shown through the form's view.
#include "conversion/Outlets.h"
#include "platform/CodePage.h"
#include "ui/FormView.h"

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
    void Button2Click();
    // The first file is taken; one without the ".wma" extension is refused with a
    // notice, shown while the refused path still stands, and the path is then emptied.
    void WMDropFiles(const std::vector<std::string>& paths);

    void ShowCodecName(const std::string& name) override;
    void SetCodecVersion(CodecVersion version) override;
    CodecVersion SelectedCodecVersion() const override;
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    void ShowNotice(Notice notice) override;
    bool ShowProgress(std::uint64_t done, std::uint64_t total) override;

private:
    template <typename Body>
    void Handle(Body&& body);

    FormView& view_;
    CodePage codePage_;
};

}  // namespace tavolin::ui
