#include "ui/win32/DropList.h"

#include <shlobj.h>  // DROPFILES

namespace tavolin::ui::win32 {
namespace {

// Whether a list of names starts at offset, its first name not empty, and ends with
// an empty name before the block does.
template <typename Unit>
bool ListWithin(const char* block, std::size_t offset, std::size_t size)
{
    const auto* unit = reinterpret_cast<const Unit*>(block + offset);
    const std::size_t units = (size - offset) / sizeof(Unit);
    if (units == 0 || unit[0] == 0)
        return false;
    for (std::size_t i = 1; i < units; ++i)
        if (unit[i] == 0 && unit[i - 1] == 0)
            return true;
    return false;
}

bool HoldsDropList(HDROP drop)
{
    // GlobalSize and GlobalLock check the handle: a value that is no block of ours gives 0.
    const SIZE_T size = GlobalSize(drop);
    if (size < sizeof(DROPFILES))
        return false;
    const auto* header = static_cast<const DROPFILES*>(GlobalLock(drop));
    if (header == nullptr)
        return false;
    const auto* block = reinterpret_cast<const char*>(header);
    const bool holds = GlobalHandle(header) == drop && header->pFiles >= sizeof(DROPFILES) && header->pFiles < size &&
                       (header->fWide ? ListWithin<wchar_t>(block, header->pFiles, size)
                                      : ListWithin<char>(block, header->pFiles, size));
    GlobalUnlock(drop);
    return holds;
}

}  // namespace

std::optional<std::wstring> FirstDroppedFile(HDROP drop)
{
    if (!HoldsDropList(drop) || DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 0)
        return std::nullopt;
    // The first file at its full length, however long.
    std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    return path;
}

}  // namespace tavolin::ui::win32
