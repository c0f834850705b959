#pragma once
// The window's 16 x 16 icon, one picture for both windows: a yellow quaver over
// a teal waveform on navy, with a black border. One letter per pixel, top row
// first; cmake/FormIconResource.cmake reads this file for the Windows resource.
namespace tavolin::ui {

struct IconColour {
    char letter;
    unsigned rgb;
};

// Colours of the classic 16-colour palette.
inline constexpr IconColour kFormIconColours[] = {
    {'K', 0x000000},
    {'N', 0x000080},
    {'T', 0x008080},
    {'Y', 0xFFFF00},
};

inline constexpr const char* kFormIconRows[16] = {
    "KKKKKKKKKKKKKKKK",
    "KNNNNNNNNNNNNNNK",
    "KNNNNNNYYYNNNNNK",
    "KNNNNNNYNNYNNNNK",
    "KNNNNNNYNNYNNNNK",
    "KNNNNNNYNNNYNNNK",
    "KNNNNNNYNNNNNNNK",
    "KNNNNNNYNNNNNNNK",
    "KNNNNYYYNNNNNNNK",
    "KNNNYYYYNNNNNNNK",
    "KNTNYYYNNNTNNNNK",
    "KTTNNTTNNTNTNTTK",
    "KNNTTNNTNTNNTNNK",
    "KNNNTNNTTNNNNNNK",
    "KNNNNNNNTNNNNNNK",
    "KKKKKKKKKKKKKKKK",
};

}  // namespace tavolin::ui
