#pragma once
// What the window program does before its window: open the display and speak Japanese.
#include <QApplication>

#include <memory>

namespace tavolin::ui {

// The application on the session's display. Where there is none to open, prints
// a short message that points to tavolin-convert and ends the program with status 1.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv);

// Qt's own texts (the file dialog, the standard buttons) in Japanese, like the window's.
void LoadQtTranslations();

}  // namespace tavolin::ui
