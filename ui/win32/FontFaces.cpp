/*
 * Asks GDI about the system's fonts: whether a face exists in a character set, which face a
 * LOGFONTW is drawn with, and whether a font has glyphs for a text. SelectedFont makes a font from
 * a LOGFONTW and keeps it selected into the screen's DC for one query; its destructor restores the
 * old object, releases the DC and deletes the font.
 */
#include "ui/win32/FontFaces.h"

#include <vector>

namespace tavolin::ui::win32 {
namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Returning 0 stops the enumeration at the first match, as one is enough.
    return 0;
}

// The screen's device context with the font selected into it, while in scope.
class SelectedFont {
public:
    explicit SelectedFont(const LOGFONTW& font)
        : font_(CreateFontIndirectW(&font)), screen_(GetDC(nullptr)), old_(SelectObject(screen_, font_))
    {
    }
    ~SelectedFont()
    {
        SelectObject(screen_, old_);
        ReleaseDC(nullptr, screen_);
        DeleteObject(font_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

    HDC Screen() const { return screen_; }

private:
    HFONT font_;
    HDC screen_;
    HGDIOBJ old_;
};

}  // namespace

LOGFONTW FaceFont(const wchar_t* face, BYTE charSet)
{
    LOGFONTW font{};
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charSet;
    // Copying at most LF_FACESIZE - 1 units leaves the zeroed last unit as the terminator when the
    // face name is too long.
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

bool FaceInstalled(const wchar_t* face, BYTE charSet)
{
    LOGFONTW wanted = FaceFont(face, charSet);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

std::wstring DrawnFace(const LOGFONTW& font)
{
    const SelectedFont selected(font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(selected.Screen(), LF_FACESIZE, face);
    return face;
}

bool HoldsGlyphs(const LOGFONTW& font, const std::wstring& text)
{
    const SelectedFont selected(font);
    std::vector<WORD> glyphs(text.size());
    bool holds = GetGlyphIndicesW(selected.Screen(), text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                  GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR;
    // A GDI_ERROR result, or any character marked 0xFFFF as missing, makes the answer false.
    for (const WORD glyph : glyphs)
        holds = holds && glyph != 0xFFFF;
    return holds;
}

}  // namespace tavolin::ui::win32
