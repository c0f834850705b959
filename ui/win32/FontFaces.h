#pragma once
// What the system's fonts hold, as the form's font is chosen by it (FormFont.h).
#include <string>
#include <windows.h>

namespace tavolin::ui::win32 {

// A font of that face and character set, its size the system's default.
LOGFONTW FaceFont(const wchar_t* face, BYTE charSet);

// Whether the system has a font of that face in that character set.
bool FaceInstalled(const wchar_t* face, BYTE charSet);

// The face the system draws for the font: the face asked for, a substitute, or the mapper's guess.
std::wstring DrawnFace(const LOGFONTW& font);

// Whether the font has a glyph for every character of text. Wine counts the fonts
// linked to it too; Windows only the font itself.
bool HoldsGlyphs(const LOGFONTW& font, const std::wstring& text);

}  // namespace tavolin::ui::win32
