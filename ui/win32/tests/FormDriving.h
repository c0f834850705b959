#pragma once
// Driving the window from the test's thread, which is the window's: its messages,
// and the calls a run sends it, are answered while the test waits.
#include "ui/FormTable.h"
#include "ui/win32/Controls.h"
#include "ui/win32/Unit1.h"

#include <chrono>
#include <thread>

namespace tavolin::ui::win32::test {

// The form's control of the table's row, found as a dialog finds it: by its control ID.
inline HWND ChildOf(const TForm1& form, Component component)
{
    return GetDlgItem(form.Handle, ControlIdOf(component));
}

// The index of the group's checked item, its items counted in the order they were made; -1 when none is.
inline int CheckedItem(HWND group)
{
    int index = 0;
    for (HWND item = GetWindow(group, GW_CHILD); item != nullptr; item = GetWindow(item, GW_HWNDNEXT), ++index)
        if (SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return index;
    return -1;
}

// Answers the thread's messages until done() holds or the minutes run out; whether it held.
template <typename Done>
bool PumpUntil(Done&& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));  // kept for the test to see
                break;
            }
            DispatchMessageW(&message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Clicks 実行 and waits until the run has ended, its notice answered: 実行 is enabled again.
inline bool RunToItsEnd(TForm1& form)
{
    const HWND run = ChildOf(form, Component::Button2);
    SendMessageW(run, BM_CLICK, 0, 0);
    return PumpUntil([&] { return IsWindowEnabled(run) != FALSE; });
}

}  // namespace tavolin::ui::win32::test
