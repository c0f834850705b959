#pragma once
// The window's 16x16 icon, drawn rather than shipped as a file.
#include <QIcon>

namespace tavolin::ui {

QIcon DrawFormIcon();

}  // namespace tavolin::ui
