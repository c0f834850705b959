#pragma once
// The window's icon: the one 16x16 picture of ui/FormIconPicture.txt, drawn rather
// than shipped as a file, and enlarged from it for every bigger size a desktop asks for.
#include <QIcon>
#include <QImage>

#include <array>

namespace tavolin::ui {

// The sizes of the icon a desktop's theme holds, in pixels.
inline constexpr std::array<int, 8> kFormIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The picture at size x size: the 16x16 drawing enlarged by the largest whole
// factor that fits, centred, so that its pixels stay sharp.
QImage DrawFormIcon(int size);

// Every size of kFormIconSizes.
QIcon FormIcon();

}  // namespace tavolin::ui
