/*
 * Builds a group box holding one auto radio button per item as the box's children, reads and sets
 * which item is checked, and places the items in a grid of columns under the box's caption. The
 * constructor creates every window at zero size; Place gives the box and items their positions and
 * hands them the parent's current font.
 */
#include "ui/win32/RadioGroup.h"

#include "platform/win32/WideText.h"
#include "ui/ItemGrid.h"
#include "ui/win32/Controls.h"
#include "ui/win32/StartUpError.h"

namespace tavolin::ui::win32 {
namespace {

constexpr int kInset = 8;          // of the items from the box's edges, at 96 DPI
constexpr int kCaptionHeight = 16;
constexpr int kItemHeight = 17;

}  // namespace

TRadioGroup::TRadioGroup(HWND parent, int id, const std::string& caption, const std::vector<std::string>& items,
                         int columns)
    : box_(Created(CreateWindowExW(0, L"BUTTON", tavolin::win32::Widen(caption).c_str(), WS_CHILD | BS_GROUPBOX, 0,
                                   0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                   nullptr))),
      columns_(columns)
{
    for (const std::string& item : items) {
        // Only the first button starts a group and takes a tab stop, so the dialog navigation tabs
        // into the group once and the arrow keys move among its items.
        const DWORD first = items_.empty() ? WS_GROUP | WS_TABSTOP : 0;
        items_.push_back(Created(CreateWindowExW(0, L"BUTTON", tavolin::win32::Widen(item).c_str(),
                                                 WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | first, 0, 0, 0, 0, box_,
                                                 nullptr, nullptr, nullptr)));
    }
}

int TRadioGroup::ItemIndex() const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (SendMessageW(items_[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        SendMessageW(items_[i], BM_SETCHECK, static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioGroup::Place(const RECT& rect, UINT dpi)
{
    const int width = rect.right - rect.left;
    MoveWindow(box_, rect.left, rect.top, width, rect.bottom - rect.top, FALSE);
    const int inset = Scale(kInset, dpi);
    // The inner width is shared equally among the columns: a 200-pixel box at 96 DPI with 2
    // columns gives (200 - 16) / 2 = 92 pixels a column.
    const int column = (width - 2 * inset) / columns_;
    const HFONT font = reinterpret_cast<HFONT>(SendMessageW(GetParent(box_), WM_GETFONT, 0, 0));
    SendMessageW(box_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const int count = static_cast<int>(items_.size());
    for (int i = 0; i < count; ++i) {
        // CellOf gives the item's row and column; rows stack below the caption at 17 pixels each,
        // scaled.
        const GridCell cell = CellOf(i, count, columns_);
        MoveWindow(items_[i], inset + cell.column * column, Scale(kCaptionHeight + cell.row * kItemHeight, dpi), column,
                   Scale(kItemHeight, dpi), FALSE);
        SendMessageW(items_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

}  // namespace tavolin::ui::win32
