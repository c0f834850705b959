#include "ui/win32/FormFont.h"

#include "platform/win32/WideText.h"
#include "ui/FormTable.h"
#include "ui/win32/Controls.h"
#include "ui/win32/FontFaces.h"

#include <string>
#include <vector>

namespace tavolin::ui::win32 {
namespace {

constexpr int kHeight = -12;  // the character height, without the internal leading
const wchar_t* const kFaces[] = {L"ＭＳ Ｐゴシック", L"MS UI Gothic", L"Yu Gothic UI", L"Meiryo UI"};

int CALLBACK NoteFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces)
{
    if (font->lfFaceName[0] != L'@')  // a vertical face
        reinterpret_cast<std::vector<std::wstring>*>(faces)->emplace_back(font->lfFaceName);
    return 1;
}

LOGFONTW MessageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfMessageFont;
}

// The characters of the form's captions, which a fallback font must hold; spaces
// aside, which some fonts draw without a glyph of their own.
std::wstring FormCharacters()
{
    std::wstring characters;
    for (const ComponentRow& row : kComponents)
        characters += tavolin::win32::Widen(row.caption);
    std::erase(characters, L' ');
    return characters;
}

// The first of the form's faces installed, in Shift-JIS. Where none is, the system's
// message font, if the face it draws is installed and shows the form's texts; else an
// installed Japanese face that can. Never a face that does not exist: the font
// mapper's guess for one may hold no glyph of the texts at all, and a face made only
// of the fonts linked to a missing one is no installed face either.
LOGFONTW FormLogFont()
{
    for (const wchar_t* candidate : kFaces)
        if (FaceInstalled(candidate, SHIFTJIS_CHARSET))
            return FaceFont(candidate, SHIFTJIS_CHARSET);
    const std::wstring characters = FormCharacters();
    const LOGFONTW message = MessageFont();
    if (FaceInstalled(DrawnFace(message).c_str(), DEFAULT_CHARSET) && HoldsGlyphs(message, characters))
        return message;
    std::vector<std::wstring> faces;
    LOGFONTW japanese = FaceFont(L"", SHIFTJIS_CHARSET);
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &japanese, NoteFace, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, screen);
    for (const std::wstring& face : faces)
        if (HoldsGlyphs(FaceFont(face.c_str(), SHIFTJIS_CHARSET), characters))
            return FaceFont(face.c_str(), SHIFTJIS_CHARSET);
    return message;
}

}  // namespace

HFONT CreateFormFont(UINT dpi)
{
    static const LOGFONTW chosen = FormLogFont();
    LOGFONTW font = chosen;
    font.lfHeight = Scale(kHeight, dpi);
    font.lfWidth = 0;
    return CreateFontIndirectW(&font);
}

}  // namespace tavolin::ui::win32
