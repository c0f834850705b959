/*
 * Runs the main form on plain Win32: it registers the window class, creates the controls from the
 * component table, lays them out at the window's DPI, and routes messages to the model's handlers.
 * A conversion runs on its own thread while the buttons and drops are disabled; the run's calls
 * into the form reach the window thread through a sent kRunOnWindowThread message. The run thread
 * posts kRunEnded, whose handler joins it and restores the form; a close during a run only sets
 * closing_, and the window is destroyed once the run has ended.
 */
#include "ui/win32/Unit1.h"

#include "platform/win32/WideText.h"
#include "texts/Product.h"
#include "ui/win32/Controls.h"
#include "ui/win32/DropList.h"
#include "ui/win32/FormFont.h"
#include "ui/win32/MessageBoxes.h"
#include "ui/win32/StartUpError.h"

#include <functional>
#include <shellapi.h>
#include <type_traits>

namespace {

using namespace tavolin::ui;
using namespace tavolin::ui::win32;

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
const wchar_t* const kClassName = L"TForm1";
constexpr int kIconId = 1;
// Private messages in the WM_APP range: the command-line file, calls brought over from the run
// thread, and the run's end.
constexpr UINT kTakeCommandLineFile = WM_APP;
constexpr UINT kRunOnWindowThread = WM_APP + 1;  // lParam: the std::function<void()> to call
constexpr UINT kRunEnded = WM_APP + 2;
// Labels show their text as it is, on one line: a path holding "&" or spaces is still one path.
constexpr DWORD kLabelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;

// Turns a table rectangle of left, top, width and height into edges at dpi: left 10 and width 100
// at 144 DPI give left 15 and right 165.
RECT Scaled(const Rect& at, UINT dpi)
{
    return {Scale(at.left, dpi), Scale(at.top, dpi), Scale(at.left + at.width, dpi), Scale(at.top + at.height, dpi)};
}

std::vector<std::string> VersionItems()
{
    return {std::begin(kVersionItems), std::end(kVersionItems)};
}

void RegisterFormClass(HINSTANCE instance, WNDPROC windowProc)
{
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = windowProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    formClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    formClass.lpszClassName = kClassName;
    formClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR | LR_SHARED));
    formClass.hIconSm = formClass.hIcon;
    // A second form finds the class there already.
    if (RegisterClassExW(&formClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw StartUpError();
}

// Centred on the work area of the window's monitor.
void Centre(HWND window, int width, int height)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TForm1::TForm1(tavolin::CodePage codePage) : model_(*this, codePage)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance, WindowProc);
    // The form travels as the creation parameter, which WindowProc stores at WM_NCCREATE so the
    // messages sent during creation already reach HandleMessage.
    Handle = Created(CreateWindowExW(kExStyle, kClassName, tavolin::win32::Widen(tavolin::kVersionCaption).c_str(),
                                     kStyle, CW_USEDEFAULT, CW_USEDEFAULT, kClientWidth, kClientHeight, nullptr,
                                     nullptr, instance, this));
    try {
        MakeControls();
    } catch (const StartUpError&) {
        DestroyDetached();  // no message of the box that reports the error reaches a form that is gone
        throw;
    }

    // Layout makes the font and places the controls at this DPI; the outer size is the scaled
    // client size grown by the frame at that DPI, so the client area matches the scaled design.
    const UINT dpi = GetDpiForWindow(Handle);
    Layout(dpi);
    RECT frame = {0, 0, Scale(kClientWidth, dpi), Scale(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
    Centre(Handle, frame.right - frame.left, frame.bottom - frame.top);
    FormCreate();
}

// Created in the table's order, which the tab stops follow.
void TForm1::MakeControls()
{
    Label1 = MakeControl(L"STATIC", Component::Label1, kLabelStyle);
    Button1 = MakeControl(L"BUTTON", Component::Button1, BS_PUSHBUTTON);
    Button2 = MakeControl(L"BUTTON", Component::Button2, BS_PUSHBUTTON);
    Memo1 = MakeControl(L"EDIT", Component::Memo1, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL);
    SendMessageW(Memo1, EM_SETLIMITTEXT, 0, 0);  // no cap on the log's length
    RadioGroup1 = std::make_unique<TRadioGroup>(Handle, ControlIdOf(Component::RadioGroup1),
                                                RowOf(Component::RadioGroup1).caption, VersionItems(), kVersionColumns);
    RadioGroup1->SetItemIndex(VersionItemOf(tavolin::kInitialVersion));
    Label2 = MakeControl(L"STATIC", Component::Label2, kLabelStyle);
    Label3 = MakeControl(L"STATIC", Component::Label3, kLabelStyle);
    // HandleOf indexes controls_ by the Component's value, so this order must follow the enum's.
    controls_ = {Label1, Button1, Button2, Memo1, RadioGroup1->Handle(), Label2, Label3};
}

TForm1::~TForm1()
{
    // Reached during a run only when the program ends without closing the window: the run is cancelled.
    closing_ = true;
    // With closing_ set, the run's next ShowProgress returns false; JoinRun then waits while
    // answering the run's sent calls, which would otherwise leave both threads blocked.
    if (Running())
        JoinRun();
    DestroyDetached();
    DeleteObject(font_);
}

// Detached first: a form that is destroyed, rather than closed, does not end the program.
void TForm1::DestroyDetached()
{
    // With the user data cleared, WindowProc no longer finds the form, so WM_DESTROY goes to
    // DefWindowProcW and posts no quit message.
    SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
    DestroyWindow(Handle);
}

HWND TForm1::MakeControl(const wchar_t* windowClass, Component component, DWORD style)
{
    const ComponentRow& row = RowOf(component);
    style |= WS_CHILD | (row.visible ? WS_VISIBLE : 0) | (row.tabOrder != kNoTabStop ? WS_TABSTOP : 0);
    return Created(CreateWindowExW(0, windowClass, tavolin::win32::Widen(row.caption).c_str(), style, 0, 0, 0, 0,
                                   Handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(component))),
                                   nullptr, nullptr));
}

HWND TForm1::HandleOf(Component component) const { return controls_[static_cast<std::size_t>(component)]; }

void TForm1::Layout(UINT dpi)
{
    // The new font is set on every control before the old one is deleted, so no control is left
    // holding a deleted font.
    const HFONT old = font_;
    font_ = CreateFormFont(dpi);
    SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (const ComponentRow& row : kComponents) {
        const RECT at = Scaled(row.at, dpi);
        if (row.component == Component::RadioGroup1) {
            RadioGroup1->Place(at, dpi);
            continue;
        }
        const HWND control = HandleOf(row.component);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        MoveWindow(control, at.left, at.top, at.right - at.left, at.bottom - at.top, FALSE);
        // Auto-size labels are placed at the table's rectangle first, then fitted to their text at
        // that height.
        if (row.autoSize)
            FitToText(control);
    }
    InvalidateRect(Handle, nullptr, TRUE);
    if (old != nullptr)
        DeleteObject(old);
}

void TForm1::FormCreate() { model_.FormCreate(); }

void TForm1::Button1Click()
{
    if (!Running())
        model_.Button1Click();
}

// The run goes on its own thread; until it ends the window takes no input but a close.
void TForm1::Button2Click()
{
    if (Running())
        return;
    EnableWindow(Button1, FALSE);
    EnableWindow(Button2, FALSE);
    DragAcceptFiles(Handle, FALSE);
    ShowProgress(0);
    // Reset before the thread starts: a value left true by the last run would end JoinRun's loop
    // at once, and run_.join() would wait on a thread that waits in SendMessageW.
    runDone_ = false;
    run_ = std::thread([this] {
        model_.Button2Click();
        // Set before the post, so JoinRun, whether reached from EndRun, a close or the session's
        // end, stops answering calls only once the run's work is done.
        runDone_ = true;
        PostMessageW(Handle, kRunEnded, 0, 0);
    });
    // The busy cursor shows at once, not at the next mouse move.
    RefreshCursor();
}

void TForm1::EndRun()
{
    if (Running())
        JoinRun();
    SetFormCaption(tavolin::kVersionCaption);
    taskbar_.Clear(Handle);
    EnableWindow(Button1, TRUE);
    EnableWindow(Button2, TRUE);
    DragAcceptFiles(Handle, TRUE);
    RefreshCursor();
    // A close asked for during the run is carried out here, after the thread is joined.
    if (closing_)
        DestroyWindow(Handle);
}

void TForm1::JoinRun()
{
    while (!runDone_) {
        // Waits up to 10 milliseconds for a sent message; PeekMessageW then delivers the sent
        // calls, such as the run's kRunOnWindowThread, without removing posted messages, and
        // runDone_ is checked each round.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // answers the calls sent
    }
    run_.join();
}

void TForm1::RefreshCursor() const
{
    POINT at{};
    GetCursorPos(&at);
    const HWND under = WindowFromPoint(at);
    // Only when the pointer is over the form or one of its children; the WM_SETCURSOR handler then
    // picks the busy or normal cursor.
    if (under == Handle || IsChild(Handle, under))
        SendMessageW(Handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

template <typename Body>
auto TForm1::OnWindowThread(Body&& body) const
{
    // On the window thread the body runs directly.
    if (GetWindowThreadProcessId(Handle, nullptr) == GetCurrentThreadId())
        return body();
    // From another thread, SendMessageW blocks until the window thread has run the body, so the
    // locals it captures by reference stay valid and result is filled before it is returned.
    if constexpr (std::is_void_v<decltype(body())>) {
        std::function<void()> call = body;
        SendMessageW(Handle, kRunOnWindowThread, 0, reinterpret_cast<LPARAM>(&call));
    } else {
        decltype(body()) result{};
        std::function<void()> call = [&] { result = body(); };
        SendMessageW(Handle, kRunOnWindowThread, 0, reinterpret_cast<LPARAM>(&call));
        return result;
    }
}

void TForm1::WMDropFiles(HDROP drop)
{
    const std::optional<std::wstring> path = FirstDroppedFile(drop);
    if (!path)
        return;  // not a drop: nothing of it is ours to read or free
    TakeDrop(tavolin::win32::Narrow(*path));
    // Only a checked drop list is released with DragFinish.
    DragFinish(drop);
}

void TForm1::TakeDrop(const std::string& path)
{
    if (!Running())
        model_.WMDropFiles({path});
}

void TForm1::TakeCommandLine(const wchar_t* commandLine)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr)
        return;
    // arguments[0] is the program; only the first argument after it is taken.
    if (count >= 2) {
        commandLineFile_ = tavolin::win32::Narrow(arguments[1]);
        // Posted, so that a refusal's notice comes once the window is there to be seen.
        PostMessageW(Handle, kTakeCommandLineFile, 0, 0);
    }
    LocalFree(arguments);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the form passed to CreateWindowExW; storing it in the user data links
    // later messages to the form, and Handle is set here because CreateWindowExW has not yet
    // returned.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->Handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages before WM_NCCREATE, and any after the user data is cleared, go to the default
    // procedure.
    return form != nullptr ? form->HandleMessage(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: {
        // Enter, which the dialog navigation turns into IDOK, presses the focused button as Space does.
        const HWND from = LOWORD(wParam) == IDOK ? GetFocus() : reinterpret_cast<HWND>(lParam);
        if (HIWORD(wParam) == BN_CLICKED && from == Button1)
            Button1Click();
        else if (HIWORD(wParam) == BN_CLICKED && from == Button2)
            Button2Click();
        return 0;
    }
    case WM_DROPFILES:
        WMDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case kTakeCommandLineFile:
        TakeDrop(commandLineFile_);
        return 0;
    case kRunOnWindowThread:
        (*reinterpret_cast<std::function<void()>*>(lParam))();
        return 0;
    case kRunEnded:
        EndRun();
        return 0;
    case WM_SETCURSOR:
        // Returning TRUE keeps the default handling from resetting the busy cursor.
        if (!Running())
            return DefWindowProcW(Handle, message, wParam, lParam);
        SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_APPSTARTING)));
        return TRUE;
    case WM_CLOSE:  // the close button and Alt+F4: during a run, once it has stopped
        if (!Running())
            return DefWindowProcW(Handle, message, wParam, lParam);
        // The close waits: ShowProgress now returns false, and EndRun destroys the window once the
        // run has stopped.
        closing_ = true;
        return 0;
    case WM_QUERYENDSESSION:  // another program may still refuse: the run goes on until the session does end
        return TRUE;
    case WM_ENDSESSION:
        // The process may end once this returns: the run must have cleaned up by then.
        if (wParam != FALSE && Running()) {
            closing_ = true;
            JoinRun();
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        return ColourOf(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_DPICHANGED: {
        // Both words of wParam carry the new DPI; the controls are laid out at it before the
        // window takes the suggested rectangle.
        Layout(HIWORD(wParam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(Handle, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:  // closing the window ends the program
        // Clearing the user data first keeps later messages, such as WM_NCDESTROY, from reaching
        // the form.
        SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(Handle, message, wParam, lParam);
    }
}

LRESULT TForm1::ColourOf(HWND control, HDC dc) const
{
    // Label1 in the highlight colour, the other labels in the form's.
    const int colour = control == Label1 ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(colour));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
}

void TForm1::AcceptDrops() { DragAcceptFiles(Handle, TRUE); }

std::string TForm1::PathCaption() const
{
    // The read goes through the window thread, as the run thread may ask for it too.
    return OnWindowThread([this] { return CaptionOf(Label1); });
}

void TForm1::SetPathCaption(const std::string& path) { SetCaption(Label1, path); }

void TForm1::SetCodecCaption(const std::string& name)
{
    OnWindowThread([&] {
        SetCaption(Label3, name);
        FitToText(Label3);
    });
}

int TForm1::VersionItem() const
{
    return OnWindowThread([this] { return RadioGroup1->ItemIndex(); });
}

void TForm1::SetVersionItem(int index)
{
    OnWindowThread([&] { RadioGroup1->SetItemIndex(index); });
}

void TForm1::ClearLog()
{
    OnWindowThread([&] { SetWindowTextW(Memo1, L""); });
}

void TForm1::AppendLog(const std::string& line)
{
    OnWindowThread([&] {
        const std::wstring added = tavolin::win32::Widen(line) + L"\r\n";
        // The caret moves to the end and the line replaces the empty selection there, adding it
        // without rewriting the whole text.
        const auto end = static_cast<WPARAM>(GetWindowTextLengthW(Memo1));
        SendMessageW(Memo1, EM_SETSEL, end, static_cast<LPARAM>(end));
        SendMessageW(Memo1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
    });
}

void TForm1::SetFormCaption(const std::string& text) { SetWindowTextW(Handle, tavolin::win32::Widen(text).c_str()); }

// A run's notice and error report come with the caption back as it was; a window that is closing shows none.
void TForm1::ShowNotice(const std::string& text)
{
    OnWindowThread([&] {
        if (closing_)
            return;
        SetFormCaption(tavolin::kVersionCaption);
        tavolin::ui::win32::ShowNotice(text);
    });
}

void TForm1::ShowErrorReport(const std::string& report)
{
    OnWindowThread([&] {
        if (closing_)
            return;
        SetFormCaption(tavolin::kVersionCaption);
        tavolin::ui::win32::ShowErrorReport(report);
    });
}

bool TForm1::ShowProgress(int percent)
{
    // The false returned once closing_ is set is what the destructor and WM_CLOSE rely on to
    // cancel the run.
    return OnWindowThread([&] {
        if (closing_)
            return false;
        SetFormCaption(tavolin::ProgressCaption(percent));
        taskbar_.Show(Handle, percent);
        return true;
    });
}

std::optional<std::string> TForm1::ExecuteOpenDialog(const DialogFilter& filter)
{
    OpenDialog1.Filter = std::string(filter.shown) + "|" + filter.pattern;
    if (!OpenDialog1.Execute(Handle))
        return std::nullopt;
    return OpenDialog1.FileName;
}
