#include "platform/win32/TemporaryFiles.h"

#include <mutex>
#include <vector>
#include <windows.h>

namespace tavolin::win32 {
namespace {

std::mutex guard;
std::vector<std::wstring> slots;  // an empty one is free

// Runs on a thread of its own while the run goes on: a file removed while open
// goes when its last handle closes, which ending the process does.
BOOL WINAPI RemoveAll(DWORD event)
{
    {
        std::lock_guard lock(guard);
        for (std::wstring& path : slots)
            if (!path.empty())
                DeleteFileW(path.c_str());
        slots.clear();
    }
    // Ended here with the status Ctrl-C gives, so that no host takes the run for a success;
    // nothing of the interrupted run is to be finished. The closing events end the process anyway.
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return FALSE;
}

}  // namespace

int RemoveOnConsoleEnd(const std::wstring& path)
{
    std::lock_guard lock(guard);
    static const bool installed = SetConsoleCtrlHandler(RemoveAll, TRUE) != 0;
    (void)installed;
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
        if (slots[slot].empty()) {
            slots[slot] = path;
            return static_cast<int>(slot);
        }
    slots.push_back(path);
    return static_cast<int>(slots.size() - 1);
}

void ReleaseConsoleEndSlot(int slot)
{
    std::lock_guard lock(guard);
    if (slot >= 0 && static_cast<std::size_t>(slot) < slots.size())
        slots[static_cast<std::size_t>(slot)].clear();
}

}  // namespace tavolin::win32
