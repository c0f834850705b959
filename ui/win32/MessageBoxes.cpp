#include "ui/win32/MessageBoxes.h"

#include "platform/win32/WideText.h"
#include "texts/Product.h"

#include <windows.h>

namespace tavolin::ui::win32 {
namespace {

void ShowBox(const std::string& text, UINT icon)
{
    // No owner, so the box stands at the centre of the screen; task-modal, so the
    // window takes no input until it is answered.
    MessageBoxW(nullptr, tavolin::win32::Widen(text).c_str(), tavolin::win32::Widen(kApplicationTitle).c_str(),
                MB_OK | MB_TASKMODAL | MB_SETFOREGROUND | icon);
}

}  // namespace

void ShowNotice(const std::string& text) { ShowBox(text, 0); }

void ShowErrorReport(const std::string& text) { ShowBox(text, MB_ICONERROR); }

}  // namespace tavolin::ui::win32
