#pragma once
// The form's font: "ＭＳ Ｐゴシック", or a Japanese UI font where it is missing.
#include <windows.h>

namespace tavolin::ui::win32 {

// Height -12 at 96 DPI, scaled to dpi; SHIFTJIS_CHARSET.
HFONT CreateFormFont(UINT dpi);

}  // namespace tavolin::ui::win32
