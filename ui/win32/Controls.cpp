/*
 * Bridges Win32 controls to the core's UTF-8 captions, scales 96-DPI design pixels to a window's
 * DPI, and widens auto-size labels to the width of their text.
 */
#include "ui/win32/Controls.h"

#include "platform/win32/WideText.h"

namespace tavolin::ui::win32 {

std::string CaptionOf(HWND control)
{
    // One unit above the length leaves room for the terminating zero; the string is then cut to
    // the count GetWindowTextW actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return tavolin::win32::Narrow(text);
}

void SetCaption(HWND control, const std::string& text)
{
    SetWindowTextW(control, tavolin::win32::Widen(text).c_str());
}

// MulDiv rounds the result: 8 pixels at 144 DPI give 12.
int Scale(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

void FitToText(HWND label)
{
    const std::wstring text = tavolin::win32::Widen(CaptionOf(label));
    if (text.empty())
        return;
    const HDC dc = GetDC(label);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT at{};
    GetClientRect(label, &at);
    SetWindowPos(label, nullptr, 0, 0, size.cx, at.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tavolin::ui::win32
