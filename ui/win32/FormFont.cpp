#include "ui/win32/FormFont.h"

#include "ui/win32/Controls.h"

#include <string>

namespace tavolin::ui::win32 {
namespace {

constexpr int kHeight = -12;  // the character height, without the internal leading
const wchar_t* const kFaces[] = {L"ＭＳ Ｐゴシック", L"MS UI Gothic", L"Yu Gothic UI", L"Meiryo UI"};

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool Installed(const wchar_t* face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    const HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The first face installed; the font mapper picks a Shift-JIS one when none is.
const wchar_t* FormFace()
{
    static const wchar_t* const face = [] {
        for (const wchar_t* candidate : kFaces)
            if (Installed(candidate))
                return candidate;
        return kFaces[0];
    }();
    return face;
}

}  // namespace

HFONT CreateFormFont(UINT dpi)
{
    return CreateFontW(Scale(kHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       FormFace());
}

}  // namespace tavolin::ui::win32
