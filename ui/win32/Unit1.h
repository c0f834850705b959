#pragma once
// The program's one window: a .wma file is chosen by dropping it on the window
// or browsing for it, and the run button turns it into a WAVE file beside it.
#include "platform/PathText.h"
#include "ui/FormModel.h"
#include "ui/win32/OpenDialog.h"
#include "ui/win32/RadioGroup.h"
#include "ui/win32/TaskbarProgress.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

    void AcceptDrops() override;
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
    bool ShowProgress(int percent) override;
    void SetFormCaption(const std::string& text);

    bool Running() const { return run_.joinable(); }
    // Takes a drop, or the command line's file, while no run holds the window.
    void TakeDrop(const std::string& path);
    // The run's end, on the window's thread: the window takes input again, or closes.
    void EndRun();
    // Waits for the run's thread to stop, answering its calls to the window meanwhile.
    void JoinRun();
    // Sets the pointer the window shows now, without waiting for the mouse to move.
    void RefreshCursor() const;
    // Runs body on the window's thread and waits for it, so that a run's calls keep their order.
    template <typename Body>
    auto OnWindowThread(Body&& body) const;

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
    std::thread run_;                   // joinable while a run goes on
    std::atomic<bool> runDone_ = false;  // the run's thread has made its last call
    std::atomic<bool> closing_ = false;  // asked to close during the run
};
