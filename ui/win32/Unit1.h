#pragma once
// The program's one window: a .wma file is chosen by dropping it on the window
// or browsing for it, and the run button turns it into a WAVE file beside it.
#include "platform/PathText.h"
#include "ui/FormModel.h"
#include "ui/win32/OpenDialog.h"
#include "ui/win32/RadioGroup.h"
#include "ui/win32/TaskbarProgress.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <windows.h>
#include <shellapi.h>  // after windows.h, which it needs

class TForm1 : private tavolin::ui::FormView {
public:
    // Creates the window, laid out and centred but not shown; codePage is the one
    // paths are in, decided once at start-up. Throws StartUpError when a window of it cannot be made.
    explicit TForm1(tavolin::CodePage codePage);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle = nullptr;  // the form; each control is its child of the ID ControlIdOf gives

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void WMDropFiles(HDROP drop);
    // The first file named on the command line (as GetCommandLineW gives it, the
    // program's name first), taken as a drop once the window is up.
    void TakeCommandLine(const wchar_t* commandLine);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeControls();
    HWND MakeControl(const wchar_t* windowClass, tavolin::ui::Component component, DWORD style);
    void DestroyDetached();
    void Layout(UINT dpi);
    LRESULT ColourOf(HWND control, HDC dc) const;
    // The window of the table's row.
    HWND HandleOf(tavolin::ui::Component component) const;

    void AcceptDrops(bool accept) override;
    void EnableButtons(bool enabled) override;
    void ShowBusyCursor(bool busy) override;
    void SetFormCaption(const std::string& caption) override;
    void ShowTaskProgress(std::optional<int> percent) override;
    void Close() override;
    std::string PathCaption() const override;
    void SetPathCaption(const std::string& path) override;
    void SetCodecCaption(const std::string& name) override;
    int VersionItem() const override;
    void SetVersionItem(int index) override;
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    void ShowNotice(const std::string& text) override;
    void ShowErrorReport(const std::string& report) override;
    std::optional<std::string> ExecuteOpenDialog(const tavolin::ui::DialogFilter& filter) override;
    void RunOnThread(std::function<void()> body, std::function<void()> ended) override;
    void Post(std::function<void()> call) override;
    void AwaitThread() override;

    static DWORD WINAPI RunThread(void* form);
    // The run's thread once it has ended, on the window's thread: its handle is closed, then ended_ called.
    void EndThread();
    // Carries out the calls posted to the window, and answers the messages sent to it meanwhile.
    void AnswerCalls();
    // Sets the pointer the window shows now, without waiting for the mouse to move.
    void RefreshCursor() const;

    HWND Label1 = nullptr;  // the chosen input's path: the one place it is kept
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND Memo1 = nullptr;  // the last run's diagnostic log, never shown
    tavolin::ui::win32::TOpenDialog OpenDialog1;
    std::unique_ptr<tavolin::ui::win32::TRadioGroup> RadioGroup1;  // the codec version of the last run, never shown
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;  // the codec name of the last run

    tavolin::ui::FormModel model_;
    std::array<HWND, tavolin::ui::kComponents.size()> controls_{};  // in the order of Component
    HFONT font_ = nullptr;
    std::string commandLineFile_;
    tavolin::ui::win32::TaskbarProgress taskbar_;
    bool busy_ = false;        // the busy pointer shows
    HANDLE thread_ = nullptr;  // the run's, until its end has been handled
    std::function<void()> body_;  // what the run's thread does, then ended_ on the window's
    std::function<void()> ended_;
};
