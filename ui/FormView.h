#pragma once
// What the form model asks of a window: each toolkit's TForm1 implements it with
// its components and its threads. Paths, the codec name, log lines and the error
// report are bytes in the code page paths are in, which the view decodes; a
// notice's text and the form's caption are UTF-8.
#include "ui/FormTable.h"

#include <functional>
#include <optional>
#include <string>

namespace tavolin::ui {

class FormView {
public:
    virtual ~FormView() = default;
    virtual void AcceptDrops(bool accept) = 0;
    virtual void EnableButtons(bool enabled) = 0;  // Button1 and Button2
    virtual void ShowBusyCursor(bool busy) = 0;
    virtual void SetFormCaption(const std::string& caption) = 0;
    // The run's percentage where the system shows a window's progress (the taskbar
    // button), if it has such a place; nothing once the run has ended.
    virtual void ShowTaskProgress(std::optional<int> percent) = 0;
    virtual void Close() = 0;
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
    // OpenDialog1, modal: the confirmed file's path, or nothing when cancelled.
    virtual std::optional<std::string> ExecuteOpenDialog(const DialogFilter& filter) = 0;

    // Runs body on a thread of its own, then ended on the window's thread once that thread is gone.
    virtual void RunOnThread(std::function<void()> body, std::function<void()> ended) = 0;
    // Any thread: call runs on the window's thread after every call posted before it; returns at once.
    virtual void Post(std::function<void()> call) = 0;
    // Returns once the thread of RunOnThread has ended, carrying out meanwhile the calls it posts.
    virtual void AwaitThread() = 0;
};

}  // namespace tavolin::ui
