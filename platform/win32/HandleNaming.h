#pragma once
// A file's fate set through its open handle, so that no other name or process
// can come between: deleted when its last handle closes, or renamed.
#include "platform/TemporaryName.h"

#include <string>
#include <windows.h>

namespace tavolin::win32 {

// The handle needs DELETE access for both.
bool DeleteOnLastClose(HANDLE file, bool deleteIt);

// Gives the file the name name in the folder open as folder, only while no file has it:
// Taken when one does.
NameTry RenameTo(HANDLE file, HANDLE folder, const std::wstring& name);

}  // namespace tavolin::win32
