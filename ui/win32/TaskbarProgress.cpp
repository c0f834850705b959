/*
 * Wraps the shell's ITaskbarList3 for the taskbar button's progress; when it cannot be created or
 * initialised, list_ stays null and each call does nothing.
 */
#include "ui/win32/TaskbarProgress.h"

namespace tavolin::ui::win32 {

TaskbarProgress::TaskbarProgress()
{
    void* list = nullptr;
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, &list)))
        return;
    list_ = static_cast<ITaskbarList3*>(list);
    if (FAILED(list_->HrInit())) {
        list_->Release();
        list_ = nullptr;
    }
}

TaskbarProgress::~TaskbarProgress()
{
    if (list_ != nullptr)
        list_->Release();
}

void TaskbarProgress::Show(HWND window, int percent)
{
    if (list_ == nullptr)
        return;
    list_->SetProgressState(window, TBPF_NORMAL);
    // The value is shown against a total of 100.
    list_->SetProgressValue(window, static_cast<ULONGLONG>(percent), 100);
}

void TaskbarProgress::Clear(HWND window)
{
    if (list_ != nullptr)
        list_->SetProgressState(window, TBPF_NOPROGRESS);
}

}  // namespace tavolin::ui::win32
