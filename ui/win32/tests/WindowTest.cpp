// The window as the user first sees it: caption, frame, size, place, colours and
// the table's controls, at 96 DPI.
#include "conversion/Notices.h"
#include "conversion/Version.h"
#include "platform/PlatformError.h"
#include "platform/win32/WideText.h"
#include "ui/win32/Controls.h"
#include "ui/win32/FormFont.h"
#include "ui/win32/Unit1.h"

#include <gtest/gtest.h>

namespace {

using tavolin::ui::win32::CaptionOf;

using tavolin::ui::win32::FaceInstalled;
using tavolin::ui::win32::HoldsGlyphs;

RECT ClientRectOf(HWND control, HWND form)
{
    RECT at{};
    GetWindowRect(control, &at);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&at), 2);
    return at;
}

struct Expected {
    const char* name;
    HWND TForm1::*control;
    RECT at;  // left, top, right, bottom in client pixels
    const char* caption;
    bool visible;
};

TEST(WindowTest, FrameCaptionPlaceAndColours)
{
    TForm1 form(tavolin::CodePage::Utf8);
    ASSERT_EQ(GetDpiForWindow(form.Handle), 96u);
    EXPECT_EQ(CaptionOf(form.Handle), "Tavolin v" TAVOLIN_VERSION);

    RECT client{};
    GetClientRect(form.Handle, &client);
    EXPECT_EQ(client.right, 389);
    EXPECT_EQ(client.bottom, 96);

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
    for (const auto& [label, colour] : {std::pair{form.Label1, COLOR_BTNHIGHLIGHT}, std::pair{form.Label3, COLOR_BTNFACE}}) {
        const auto brush = SendMessageW(form.Handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                        reinterpret_cast<LPARAM>(label));
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(colour));
        EXPECT_EQ(GetBkColor(dc), GetSysColor(colour));
    }
    ReleaseDC(form.Handle, dc);

    // The form's font, in every control: its own face where the system has it, else the message font's.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.Button1, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -12);
    if (FaceInstalled(L"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET)) {
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"ＭＳ Ｐゴシック");
    } else {
        // The face drawn is the one asked for, or what the system's substitutes make of the message font's.
        const HDC dc = GetDC(form.Handle);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(form.Button1, WM_GETFONT, 0, 0)));
        wchar_t drawn[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, drawn);
        SelectObject(dc, old);
        ReleaseDC(form.Handle, dc);
        EXPECT_TRUE(FaceInstalled(drawn, DEFAULT_CHARSET)) << tavolin::win32::Narrow(drawn);
    }
}

// The form's font, whichever faces the system has, holds a glyph for every character of
// Label2, the buttons, the notices and the error reports: none is drawn as empty boxes.
TEST(WindowTest, FormFontHoldsEveryTextsGlyphs)
{
    TForm1 form(tavolin::CodePage::Utf8);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.Label2, WM_GETFONT, 0, 0)), sizeof font, &font);
    std::vector<std::string> texts = {
        CaptionOf(form.Label2), CaptionOf(form.Button1), CaptionOf(form.Button2),
        tavolin::PlatformError(tavolin::ErrorKind::Open, "C:\\曲.wma").Text(),
        tavolin::PlatformError(tavolin::ErrorKind::Create, "C:\\曲__wma.wav").Text(),
    };
    for (const tavolin::Notice notice : {tavolin::Notice::End, tavolin::Notice::NoAudioFormat, tavolin::Notice::NoAudioData,
                                         tavolin::Notice::Protected, tavolin::Notice::NotWma})
        texts.emplace_back(tavolin::NoticeText(notice));
    for (const std::string& text : texts) {
        std::wstring wide = tavolin::win32::Widen(text);
        std::erase(wide, L' ');
        EXPECT_TRUE(HoldsGlyphs(font, wide)) << text;
    }
}

TEST(WindowTest, ControlsStandAtTheirPlacesInTabOrder)
{
    TForm1 form(tavolin::CodePage::Utf8);
    ShowWindow(form.Handle, SW_SHOWNOACTIVATE);
    const Expected table[] = {
        {"Label1", &TForm1::Label1, {20, 16, 289, 28}, "", true},
        {"Button1", &TForm1::Button1, {296, 8, 361, 33}, "参照", true},
        {"Button2", &TForm1::Button2, {296, 40, 361, 65}, "実行", true},
        {"Memo1", &TForm1::Memo1, {32, 120, 145, 161}, "", false},
        {"Label3", &TForm1::Label3, {24, 48, 28, 60}, "", true},
    };
    for (const Expected& row : table) {
        const HWND control = form.*row.control;
        const RECT at = ClientRectOf(control, form.Handle);
        EXPECT_EQ(at.left, row.at.left) << row.name;
        EXPECT_EQ(at.top, row.at.top) << row.name;
        EXPECT_EQ(at.right, row.at.right) << row.name;
        EXPECT_EQ(at.bottom, row.at.bottom) << row.name;
        EXPECT_EQ(CaptionOf(control), row.caption) << row.name;
        EXPECT_EQ(IsWindowVisible(control) != 0, row.visible) << row.name;
    }
    // Label2 sizes itself to its one line.
    const RECT label2 = ClientRectOf(form.Label2, form.Handle);
    EXPECT_EQ(label2.left, 240);
    EXPECT_EQ(label2.top, 72);
    EXPECT_GT(label2.right, label2.left);
    EXPECT_LE(label2.right, 389);

    const HWND group = form.RadioGroup1->Handle();
    const RECT radio = ClientRectOf(group, form.Handle);
    EXPECT_EQ((std::vector<LONG>{radio.left, radio.top, radio.right, radio.bottom}),
              (std::vector<LONG>{200, 120, 305, 161}));
    EXPECT_EQ(CaptionOf(group), "Version");
    EXPECT_FALSE(IsWindowVisible(group));
    EXPECT_EQ(form.RadioGroup1->ItemIndex(), 1);

    EXPECT_EQ(GetNextDlgTabItem(form.Handle, form.Button1, FALSE), form.Button2);
}

TEST(WindowTest, LayoutScalesWithTheDpiAsAFormDesignedAt96)
{
    TForm1 form(tavolin::CodePage::Utf8);
    RECT suggested{};
    GetWindowRect(form.Handle, &suggested);
    SendMessageW(form.Handle, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const RECT button = ClientRectOf(form.Button2, form.Handle);
    EXPECT_EQ((std::vector<LONG>{button.left, button.top, button.right, button.bottom}),
              (std::vector<LONG>{444, 60, 542, 98}));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.Button2, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -18);
}

}  // namespace
