#include "platform/InterruptCleanup.h"

#include "platform/TemporaryRemovals.h"
#include "platform/win32/WideText.h"

#include <windows.h>

namespace tavolin {
namespace {

void Delete(RemovalFolder, const char* path) { DeleteFileW(win32::Widen(path).c_str()); }
void RemoveFolder(RemovalFolder, const char* path) { RemoveDirectoryW(win32::Widen(path).c_str()); }  // only when empty

// Runs on a thread of its own while the run goes on: a file removed while open
// goes when its last handle closes, which ending the process does.
BOOL WINAPI RemoveAll(DWORD event)
{
    RemoveHeldFiles(Delete, RemoveFolder);
    // Ended here with the status Ctrl-C gives, so that no host takes the run for a success;
    // nothing of the interrupted run is to be finished. The closing events end the process anyway.
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    return FALSE;
}

}  // namespace

void InstallInterruptCleanup()
{
    // Once: the system would call a handler added twice twice.
    static const bool installed = SetConsoleCtrlHandler(RemoveAll, TRUE) != 0;
    (void)installed;
}

}  // namespace tavolin
