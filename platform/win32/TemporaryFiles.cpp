#include "platform/win32/TemporaryFiles.h"

#include <algorithm>
#include <mutex>
#include <vector>
#include <windows.h>

namespace tavolin::win32 {
namespace {

std::mutex guard;
std::vector<std::wstring> live;

// Runs on a thread of its own while the run goes on: a file removed while open
// goes when its last handle closes, which ending the process does.
BOOL WINAPI RemoveOnConsoleEnd(DWORD)
{
    {
        std::lock_guard lock(guard);
        for (const std::wstring& path : live)
            DeleteFileW(path.c_str());
        live.clear();
    }
    return FALSE;  // the signal then takes its usual effect and ends the process
}

}  // namespace

void KeepTemporary(const std::wstring& path)
{
    std::lock_guard lock(guard);
    static const bool installed = SetConsoleCtrlHandler(RemoveOnConsoleEnd, TRUE) != 0;
    (void)installed;
    live.push_back(path);
}

void ForgetTemporary(const std::wstring& path)
{
    std::lock_guard lock(guard);
    live.erase(std::remove(live.begin(), live.end(), path), live.end());
}

}  // namespace tavolin::win32
