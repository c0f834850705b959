#pragma once
// The shell's drop lists, told apart from whatever else a WM_DROPFILES may carry:
// another program can post the message with any value, which is no block of ours.
#include <optional>
#include <string>
#include <windows.h>
#include <shellapi.h>  // after windows.h, which it needs

namespace tavolin::ui::win32 {

// The first file of drop when it is a drop list of this process: a global block
// holding a DROPFILES header and, inside the block, a list of at least one file.
// Empty for anything else, which is left untouched.
std::optional<std::wstring> FirstDroppedFile(HDROP drop);

}  // namespace tavolin::ui::win32
