#pragma once
// The two kinds of box the program shows: a plain notice and the standard error report.
// Both are modal, captioned with the application's title, have one OK button and
// return once it is pressed.
#include <QString>

namespace tavolin::ui {

void ShowNotice(const QString& text);
void ShowErrorReport(const QString& text);

}  // namespace tavolin::ui
