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

// The full form of path, trailing dots and spaces of its last part dropped as
// Windows drops them; the \\?\ form when it is long. Empty when it has none.
std::wstring FullPath(const std::string& path);

}  // namespace tavolin::win32
