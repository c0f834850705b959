#include "ui/win32/OpenDialog.h"

#include "platform/win32/WideText.h"

#include <commdlg.h>

namespace tavolin::ui::win32 {
namespace {

constexpr DWORD kLongestPath = 32768;  // UTF-16 units in the longest path Windows takes

}  // namespace

bool TOpenDialog::Execute(HWND owner)
{
    // The dialog takes the entries zero-separated, ending with two zeros.
    std::wstring filter = tavolin::win32::Widen(Filter);
    for (wchar_t& c : filter)
        if (c == L'|')
            c = L'\0';
    filter.append(2, L'\0');
    std::wstring name(kLongestPath, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = kLongestPath;
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog))
        return false;
    name.resize(name.find(L'\0'));
    FileName = tavolin::win32::Narrow(name);
    return true;
}

}  // namespace tavolin::ui::win32
