#pragma once
// A group box of radio buttons, one checked at a time, laid out in columns (ui/ItemGrid.h).
#include <string>
#include <vector>
#include <windows.h>

namespace tavolin::ui::win32 {

class TRadioGroup {
public:
    // The box is parent's child of control ID id. Throws StartUpError when a window of it cannot be made.
    TRadioGroup(HWND parent, int id, const std::string& caption, const std::vector<std::string>& items, int columns);

    HWND Handle() const { return box_; }
    // -1 when no item is checked.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Places the box at rect and its items in their columns inside it.
    void Place(const RECT& rect, UINT dpi);

private:
    HWND box_;
    std::vector<HWND> items_;
    int columns_;
};

}  // namespace tavolin::ui::win32
