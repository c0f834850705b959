#pragma once
// The form's font: "ＭＳ Ｐゴシック", or a Japanese UI font where it is missing,
// or the system's message font where none of them is installed.
#include <windows.h>

namespace tavolin::ui::win32 {

// Height -12 at 96 DPI, scaled to dpi.
HFONT CreateFormFont(UINT dpi);

}  // namespace tavolin::ui::win32
