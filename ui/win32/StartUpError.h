#pragma once
// The window cannot be made: its class is refused or a window of it is not created.
// Start-up ends with this error's report.
#include "texts/Messages.h"

#include <stdexcept>
#include <windows.h>

namespace tavolin::ui::win32 {

class StartUpError : public std::runtime_error {
public:
    StartUpError() : std::runtime_error(kWindowNotCreated) {}
};

// The window just created, or StartUpError when there is none.
inline HWND Created(HWND window)
{
    if (window == nullptr)
        throw StartUpError();
    return window;
}

}  // namespace tavolin::ui::win32
