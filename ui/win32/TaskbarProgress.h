#pragma once
// The run's percentage on the window's taskbar button. Where the shell offers no
// taskbar list (Wine may not, nor a thread without COM), it shows nothing and the
// run goes on as before.
#include <windows.h>
#include <shobjidl.h>

namespace tavolin::ui::win32 {

class TaskbarProgress {
public:
    TaskbarProgress();
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    void Show(HWND window, int percent);
    void Clear(HWND window);

private:
    ITaskbarList3* list_ = nullptr;
};

}  // namespace tavolin::ui::win32
