#pragma once
// The notice and the standard error report: modal boxes titled with the
// application's title, with OK only, centred on the screen.
#include <string>

namespace tavolin::ui::win32 {

void ShowNotice(const std::string& text);
void ShowErrorReport(const std::string& text);

}  // namespace tavolin::ui::win32
