#pragma once
// The temporary outputs the process has open, removed when the console is closed
// or Ctrl-C or Ctrl-Break ends the process, so that none is left behind, even in
// the instant in which one is no longer deleted on close and not yet renamed.
#include <string>

namespace tavolin::win32 {

// The file must be open with FILE_SHARE_DELETE, so that it can be removed while
// open. Returns the slot to release once the file is gone or has its final name.
int RemoveOnConsoleEnd(const std::wstring& path);
void ReleaseConsoleEndSlot(int slot);

}  // namespace tavolin::win32
