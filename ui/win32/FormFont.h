#pragma once
// The form's font: "ＭＳ Ｐゴシック", or a Japanese UI font where it is missing,
// or the system's message font where none of them is installed.
#include <string>
#include <windows.h>

namespace tavolin::ui::win32 {

// Height -12 at 96 DPI, scaled to dpi.
HFONT CreateFormFont(UINT dpi);

// Whether the system has a font of that face in that character set.
bool FaceInstalled(const wchar_t* face, BYTE charSet);

// The face the system draws for the font: the face asked for, a substitute, or the mapper's guess.
std::wstring DrawnFace(const LOGFONTW& font);

// Whether the font has a glyph for every character of text. Wine counts the fonts
// linked to it too; Windows only the font itself.
bool HoldsGlyphs(const LOGFONTW& font, const std::wstring& text);

}  // namespace tavolin::ui::win32
