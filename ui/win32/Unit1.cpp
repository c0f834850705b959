#include "ui/win32/Unit1.h"

#include "conversion/ConvertFile.h"
#include "conversion/Notices.h"
#include "conversion/Product.h"
#include "platform/win32/WideText.h"
#include "ui/DropRule.h"
#include "ui/RunHandler.h"
#include "ui/win32/Controls.h"
#include "ui/win32/DropList.h"
#include "ui/win32/FormFont.h"
#include "ui/win32/MessageBoxes.h"

#include <shellapi.h>

namespace {

using namespace tavolin::ui::win32;

constexpr int kClientWidth = 389;
constexpr int kClientHeight = 96;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
const wchar_t* const kClassName = L"TForm1";
const char* const kWmaFilter = "wma(*.wma)|*.wma";
constexpr int kIconId = 1;
constexpr UINT kTakeCommandLineFile = WM_APP;

// The table's places, in 96-DPI client pixels: left, top, right, bottom.
struct Place {
    HWND TForm1::*control;
    RECT at;
};
constexpr Place kPlaces[] = {
    {&TForm1::Label1, {20, 16, 289, 28}},  {&TForm1::Button1, {296, 8, 361, 33}},
    {&TForm1::Button2, {296, 40, 361, 65}}, {&TForm1::Memo1, {32, 120, 145, 161}},
    {&TForm1::Label2, {240, 72, 364, 84}},  {&TForm1::Label3, {24, 48, 28, 60}},
};
constexpr RECT kRadioGroupPlace = {200, 120, 305, 161};

// The shared wrapper, with this toolkit's error report box.
template <typename Body>
void RunHandler(Body&& body)
{
    tavolin::ui::RunHandler(body, [](const std::string& report) { ShowErrorReport(report); });
}

RECT Scaled(const RECT& at, UINT dpi)
{
    return {Scale(at.left, dpi), Scale(at.top, dpi), Scale(at.right, dpi), Scale(at.bottom, dpi)};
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
    RegisterClassExW(&formClass);  // fails harmlessly when a second form registers it again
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

TForm1::TForm1(tavolin::CodePage codePage) : codePage_(codePage)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterFormClass(instance, WindowProc);
    Handle = CreateWindowExW(kExStyle, kClassName, tavolin::win32::Widen(tavolin::kVersionCaption).c_str(), kStyle,
                             CW_USEDEFAULT, CW_USEDEFAULT, kClientWidth, kClientHeight, nullptr, nullptr, instance,
                             this);

    // Labels show their text as it is, on one line: a path holding "&" or spaces is still one path.
    Label1 = MakeControl(L"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_VISIBLE);
    Button1 = MakeControl(L"BUTTON", "参照", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE);
    Button2 = MakeControl(L"BUTTON", "実行", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE);
    // Memo1 and RadioGroup1 lie below the client area and stay hidden; runs still read and write them.
    Memo1 = MakeControl(L"EDIT", "", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP);
    SendMessageW(Memo1, EM_SETLIMITTEXT, 0, 0);  // no cap on the log's length
    RadioGroup1 = std::make_unique<TRadioGroup>(Handle, "Version", std::vector<std::string>{"7(8)", "9"}, 2);
    RadioGroup1->SetItemIndex(1);
    Label2 = MakeControl(L"STATIC", "WMA → WAV (0x0161)", SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_VISIBLE);
    Label3 = MakeControl(L"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_VISIBLE);

    const UINT dpi = GetDpiForWindow(Handle);
    Layout(dpi);
    RECT frame = {0, 0, Scale(kClientWidth, dpi), Scale(kClientHeight, dpi)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi);
    Centre(Handle, frame.right - frame.left, frame.bottom - frame.top);
    FormCreate();
}

TForm1::~TForm1()
{
    // Detached first: a form that is destroyed, rather than closed, does not end the program.
    SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
    DestroyWindow(Handle);
    DeleteObject(font_);
}

HWND TForm1::MakeControl(const wchar_t* windowClass, const char* caption, DWORD style)
{
    return CreateWindowExW(0, windowClass, tavolin::win32::Widen(caption).c_str(), WS_CHILD | style, 0, 0, 0, 0,
                           Handle, nullptr, nullptr, nullptr);
}

void TForm1::Layout(UINT dpi)
{
    const HFONT old = font_;
    font_ = CreateFormFont(dpi);
    SendMessageW(Handle, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    for (const Place& place : kPlaces) {
        const RECT at = Scaled(place.at, dpi);
        const HWND control = this->*place.control;
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        MoveWindow(control, at.left, at.top, at.right - at.left, at.bottom - at.top, FALSE);
    }
    RadioGroup1->Place(Scaled(kRadioGroupPlace, dpi), dpi);
    FitToText(Label2);
    FitToText(Label3);
    InvalidateRect(Handle, nullptr, TRUE);
    if (old != nullptr)
        DeleteObject(old);
}

void TForm1::FormCreate()
{
    RunHandler([&] { DragAcceptFiles(Handle, TRUE); });
}

void TForm1::Button1Click()
{
    RunHandler([&] {
        OpenDialog1.Filter = kWmaFilter;
        if (OpenDialog1.Execute(Handle))
            SetCaption(Label1, OpenDialog1.FileName);
    });
}

void TForm1::Button2Click()
{
    // Nothing is checked first: an empty or stale path fails in the run as an error report.
    RunHandler([&] { tavolin::ConvertFile(CaptionOf(Label1), *this, codePage_); });
}

void TForm1::WMDropFiles(HDROP drop)
{
    const std::optional<std::wstring> path = FirstDroppedFile(drop);
    if (!path)
        return;  // not a drop: nothing of it is ours to read or free
    TakeDroppedPath(tavolin::win32::Narrow(*path));
    DragFinish(drop);
}

void TForm1::TakeDroppedPath(const std::string& path)
{
    RunHandler([&] {
        SetCaption(Label1, path);
        if (!tavolin::ui::IsWmaPath(CaptionOf(Label1), codePage_)) {
            ShowNotice(tavolin::Notice::NotWma);
            SetCaption(Label1, "");
        }
    });
}

void TForm1::TakeCommandLine(const wchar_t* commandLine)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr)
        return;
    if (count >= 2) {
        commandLineFile_ = tavolin::win32::Narrow(arguments[1]);
        // Posted, so that a refusal's notice comes once the window is there to be seen.
        PostMessageW(Handle, kTakeCommandLineFile, 0, 0);
    }
    LocalFree(arguments);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->Handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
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
        TakeDroppedPath(commandLineFile_);
        return 0;
    case WM_CTLCOLORSTATIC:
        return ColourOf(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_DPICHANGED: {
        Layout(HIWORD(wParam));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(Handle, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:  // closing the window ends the program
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

void TForm1::ShowCodecName(const std::string& name)
{
    SetCaption(Label3, name);
    FitToText(Label3);
}

void TForm1::SetVersionIndex(int index) { RadioGroup1->SetItemIndex(index); }

int TForm1::VersionIndex() const { return RadioGroup1->ItemIndex(); }

void TForm1::ClearLog() { SetWindowTextW(Memo1, L""); }

void TForm1::AppendLog(const std::string& line)
{
    const std::wstring added = tavolin::win32::Widen(line) + L"\r\n";
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(Memo1));
    SendMessageW(Memo1, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(Memo1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
}

void TForm1::ShowNotice(tavolin::Notice notice) { tavolin::ui::win32::ShowNotice(tavolin::NoticeText(notice)); }
