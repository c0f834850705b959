#pragma once
// The common open-file dialog.
#include <string>
#include <windows.h>

namespace tavolin::ui::win32 {

class TOpenDialog {
public:
    // Entries as "shown|pattern|shown|pattern...".
    std::string Filter;
    // The confirmed file's full path, at any length.
    std::string FileName;

    // Shows the modal dialog; true when the user confirmed a file.
    bool Execute(HWND owner);
};

}  // namespace tavolin::ui::win32
