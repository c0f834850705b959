#pragma once
// The few operations on Win32 controls the form needs, in the core's UTF-8.
#include "ui/FormTable.h"

#include <string>
#include <windows.h>

namespace tavolin::ui::win32 {

// The control ID of the component's window, by which GetDlgItem finds it; clear of
// IDOK and IDCANCEL, which the dialog navigation sends for Enter and Escape.
constexpr int ControlIdOf(Component component) { return 100 + static_cast<int>(component); }

std::string CaptionOf(HWND control);
void SetCaption(HWND control, const std::string& text);

// Pixels of the 96-DPI design at the window's DPI, as a form designed at 96 DPI scales.
int Scale(int pixels, UINT dpi);

// An auto-size label: as wide as its text in its font, left and top kept; an empty one keeps its width.
void FitToText(HWND label);

}  // namespace tavolin::ui::win32
