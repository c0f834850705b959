// The window as the user first sees it: caption, frame, size, place, colours and
// the table's controls, at 96 DPI.
#include "platform/win32/WideText.h"
#include "texts/Messages.h"
#include "texts/Version.h"
#include "ui/FormTable.h"
#include "ui/win32/Controls.h"
#include "ui/win32/FormFont.h"
#include "ui/win32/MessageBoxes.h"
#include "ui/win32/StartUpError.h"
#include "ui/win32/Unit1.h"
#include "ui/win32/tests/FormDriving.h"
#include "ui/win32/tests/ModalDriver.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

using tavolin::ui::Component;
using tavolin::ui::win32::CaptionOf;

using tavolin::ui::win32::DrawnFace;
using tavolin::ui::win32::FaceInstalled;
using tavolin::ui::win32::HoldsGlyphs;
using tavolin::ui::win32::test::CheckedItem;
using tavolin::ui::win32::test::ChildOf;
using tavolin::ui::win32::test::ExpectBox;
using tavolin::ui::win32::test::ModalDriver;

RECT ClientRectOf(HWND control, HWND form)
{
    RECT at{};
    GetWindowRect(control, &at);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&at), 2);
    return at;
}

TEST(WindowTest, FrameCaptionPlaceAndColours)
{
    TForm1 form(tavolin::CodePage::Utf8);
    ASSERT_EQ(GetDpiForWindow(form.Handle), 96u);
    EXPECT_EQ(CaptionOf(form.Handle), "Tavolin v" TAVOLIN_VERSION);

    RECT client{};
    GetClientRect(form.Handle, &client);
    EXPECT_EQ(client.right, tavolin::ui::kClientWidth);
    EXPECT_EQ(client.bottom, tavolin::ui::kClientHeight);

    // A single fixed border, the system menu and minimise only.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form.Handle, GWL_STYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0u);

    RECT frame{};
    GetWindowRect(form.Handle, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(form.Handle, MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_LE(std::abs((frame.left + frame.right) - (monitor.rcWork.left + monitor.rcWork.right)), 2);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (monitor.rcWork.top + monitor.rcWork.bottom)), 2);

    EXPECT_EQ(GetClassLongPtrW(form.Handle, GCLP_HBRBACKGROUND), static_cast<LONG_PTR>(COLOR_BTNFACE + 1));
    EXPECT_NE(GetClassLongPtrW(form.Handle, GCLP_HICONSM), 0);
    const HDC dc = GetDC(form.Handle);
    for (const auto& [label, colour] : {std::pair{ChildOf(form, Component::Label1), COLOR_BTNHIGHLIGHT}, std::pair{ChildOf(form, Component::Label3), COLOR_BTNFACE}}) {
        const auto brush = SendMessageW(form.Handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(label));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(colour));
        EXPECT_EQ(GetBkColor(dc), GetSysColor(colour));
    }
    ReleaseDC(form.Handle, dc);

    // The form's font, in every control: its own face where the system has it, else the message font's.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ChildOf(form, Component::Button1), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -12);
    if (FaceInstalled(L"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET)) {
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"ＭＳ Ｐゴシック");
    } else {
        // The face drawn is the one asked for, or what the system's substitutes make of the message font's.
        const std::wstring drawn = DrawnFace(font);
        EXPECT_TRUE(FaceInstalled(drawn.c_str(), DEFAULT_CHARSET)) << tavolin::win32::Narrow(drawn);
    }
}

struct BoxCase {
    std::string text;
    bool errorReport;
};

// Every notice, and an error report of each kind for a Japanese name.
std::vector<BoxCase> EveryBox()
{
    std::vector<BoxCase> boxes = {
        {tavolin::ErrorText(tavolin::PlatformError(tavolin::ErrorKind::Open, "C:\\曲.wma")), true},
        {tavolin::ErrorText(tavolin::PlatformError(tavolin::ErrorKind::Create, "C:\\曲__wma.wav")), true},
    };
    for (const tavolin::Notice notice : {tavolin::Notice::End, tavolin::Notice::NoAudioFormat, tavolin::Notice::NoAudioData,
                                         tavolin::Notice::Protected})
        boxes.push_back({tavolin::NoticeText(notice), false});
    boxes.push_back({tavolin::kNotWmaNotice, false});
    return boxes;
}

// The form's font, whichever faces the system has, holds a glyph for every character of
// Label2, the buttons, the notices and the error reports: none is drawn as empty boxes.
TEST(WindowTest, FormFontHoldsEveryTextsGlyphs)
{
    TForm1 form(tavolin::CodePage::Utf8);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ChildOf(form, Component::Label2), WM_GETFONT, 0, 0)), sizeof font, &font);
    std::vector<std::string> texts = {CaptionOf(ChildOf(form, Component::Label2)), CaptionOf(ChildOf(form, Component::Button1)), CaptionOf(ChildOf(form, Component::Button2))};
    for (const BoxCase& box : EveryBox())
        texts.push_back(box.text);
    for (const std::string& text : texts) {
        std::wstring wide = tavolin::win32::Widen(text);
        std::erase(wide, L' ');
        EXPECT_TRUE(HoldsGlyphs(font, wide)) << text;
    }
}

// The boxes draw with the system's message font, not the form's: it too must show every
// notice's and error report's text, on a system without Japanese faces of its own as well.
TEST(WindowTest, NoticesAndErrorReportsShowTheirTexts)
{
    ModalDriver driver;
    const std::vector<BoxCase> cases = EveryBox();
    for (const BoxCase& box : cases) {
        if (box.errorReport)
            tavolin::ui::win32::ShowErrorReport(box.text);
        else
            tavolin::ui::win32::ShowNotice(box.text);
    }
    const auto boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        ExpectBox(boxes[i], cases[i].text, cases[i].errorReport);
}

TEST(WindowTest, ControlsStandAtTheirPlacesInTabOrder)
{
    TForm1 form(tavolin::CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    HWND previousStop = nullptr;
    for (const tavolin::ui::ComponentRow& row : tavolin::ui::kComponents) {
        const HWND control = ChildOf(form, row.component);
        const RECT at = ClientRectOf(control, form.Handle);
        EXPECT_EQ(at.left, row.at.left) << row.name;
        EXPECT_EQ(at.top, row.at.top) << row.name;
        if (row.autoSize && *row.caption != '\0') {  // as wide as its one line, inside the window
            EXPECT_GT(at.right, at.left) << row.name;
            EXPECT_LE(at.right, tavolin::ui::kClientWidth) << row.name;
        } else {
            EXPECT_EQ(at.right, row.at.left + row.at.width) << row.name;
            EXPECT_EQ(at.bottom, row.at.top + row.at.height) << row.name;
        }
        EXPECT_EQ(CaptionOf(control), row.caption) << row.name;
        EXPECT_EQ(IsWindowVisible(control) != 0, row.visible) << row.name;
        // The dialog navigation passes over hidden controls.
        if (row.tabOrder == tavolin::ui::kNoTabStop || !row.visible)
            continue;
        if (previousStop != nullptr) {
            EXPECT_EQ(GetNextDlgTabItem(form.Handle, previousStop, FALSE), control) << row.name;
        }
        previousStop = control;
    }
    EXPECT_EQ(CheckedItem(ChildOf(form, Component::RadioGroup1)), tavolin::ui::VersionItemOf(tavolin::kInitialVersion));
}

// Which window a CBT hook keeps from being created: the one whose text is refusedText.
const wchar_t* refusedText = nullptr;

LRESULT CALLBACK RefuseWindow(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const wchar_t* text = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs->lpszName;
        if (text != nullptr && std::wstring_view(text) == refusedText)
            return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Notes in *found whether window is of the form's class; a plain function, as the 32-bit calling convention asks.
BOOL CALLBACK NoteForm(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    *reinterpret_cast<bool*>(found) = *reinterpret_cast<bool*>(found) || std::wstring_view(name) == L"TForm1";
    return TRUE;
}

// Whether this thread has a window of the form's class; other tests' programs may have theirs.
bool ThreadHasForm()
{
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), NoteForm, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A window of the form that cannot be made ends start-up with its error, the form's
// window gone with it and the program's message loop not told to end.
TEST(WindowTest, AWindowNotMadeEndsStartUpWithItsError)
{
    // The form itself, a control, and an item of RadioGroup1.
    for (const wchar_t* text : {L"Tavolin v" TAVOLIN_VERSION, L"実行", L"9"}) {
        refusedText = text;
        const HHOOK hook = SetWindowsHookExW(WH_CBT, RefuseWindow, nullptr, GetCurrentThreadId());
        EXPECT_THROW(TForm1 form(tavolin::CodePage::Utf8), tavolin::ui::win32::StartUpError)
            << tavolin::win32::Narrow(text);
        UnhookWindowsHookEx(hook);
        EXPECT_FALSE(ThreadHasForm()) << tavolin::win32::Narrow(text);
        MSG message;
        EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << tavolin::win32::Narrow(text);
    }
}

TEST(WindowTest, LayoutScalesWithTheDpiAsAFormDesignedAt96)
{
    TForm1 form(tavolin::CodePage::Utf8);
    RECT suggested{};
    GetWindowRect(form.Handle, &suggested);
    SendMessageW(form.Handle, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const RECT button = ClientRectOf(ChildOf(form, Component::Button2), form.Handle);
    EXPECT_EQ((std::vector<LONG>{button.left, button.top, button.right, button.bottom}),
              (std::vector<LONG>{444, 60, 542, 98}));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ChildOf(form, Component::Button2), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -18);
}

}  // namespace
