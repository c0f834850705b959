# Writes the form's icon as a C++ header for the Qt window: the picture of
# ui/FormIconPicture.txt as its colours and its rows of letters.
# Run as: cmake -DPICTURE=... -DOUTPUT=... -P FormIconHeader.cmake
include(${CMAKE_CURRENT_LIST_DIR}/FormIconPicture.cmake)
read_form_icon("${PICTURE}")

set(colours "")
foreach(letter colour IN ZIP_LISTS icon_letters icon_colours)
  string(APPEND colours "    {'${letter}', 0x${colour}},\n")
endforeach()
set(rows "")
foreach(row IN LISTS icon_rows)
  string(APPEND rows "    \"${row}\",\n")
endforeach()

file(WRITE "${OUTPUT}.new" "#pragma once
// Written by cmake/FormIconHeader.cmake from ui/FormIconPicture.txt: the window's
// 16 x 16 icon, one letter a pixel, top row first.
namespace tavolin::ui {

struct IconColour {
    char letter;
    unsigned rgb;
};

inline constexpr IconColour kFormIconColours[] = {
${colours}};

inline constexpr const char* kFormIconRows[16] = {
${rows}};

}  // namespace tavolin::ui
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
