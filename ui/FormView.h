#pragma once
// What the form model asks of a window: each toolkit's TForm1 implements it with
// its components. Paths, the codec name, log lines and the error report are bytes in
// the code page paths are in, which the view decodes; a notice's text is UTF-8.
#include "ui/FormTable.h"

#include <optional>
#include <string>

namespace tavolin::ui {

class FormView {
public:
    virtual ~FormView() = default;
    virtual void AcceptDrops() = 0;
    virtual std::string PathCaption() const = 0;  // Label1's: the one place the chosen path is kept
    virtual void SetPathCaption(const std::string& path) = 0;
    virtual void SetCodecCaption(const std::string& name) = 0;  // Label3
    virtual int VersionItem() const = 0;                        // RadioGroup1
    virtual void SetVersionItem(int index) = 0;
    virtual void ClearLog() = 0;  // Memo1
    virtual void AppendLog(const std::string& line) = 0;
    // Both return once acknowledged.
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void ShowErrorReport(const std::string& report) = 0;
    // The run's percentage on the caption; false once the window is closing, which cancels the run.
    virtual bool ShowProgress(int percent) = 0;
    // OpenDialog1, modal: the confirmed file's path, or nothing when cancelled.
    virtual std::optional<std::string> ExecuteOpenDialog(const DialogFilter& filter) = 0;
};

}  // namespace tavolin::ui
