#pragma once
// A file's fate set through its open handle, so that no other name or process
// can come between: deleted when its last handle closes, or renamed.
#include <string>
#include <windows.h>

namespace tavolin::win32 {

// The handle needs DELETE access for both.
bool DeleteOnLastClose(HANDLE file, bool deleteIt);

// Gives the file the name name in the folder open as folder, replacing a file there.
bool RenameReplacing(HANDLE file, HANDLE folder, const std::wstring& name);

}  // namespace tavolin::win32
