#pragma once
// The window's layout and its fixed texts, one table for both toolkits: each form
// is built from it and each window suite checks its form against it.
#include "conversion/CodecVersion.h"

#include <array>
#include <cstddef>

namespace tavolin::ui {

enum class Component { Label1, Button1, Button2, Memo1, RadioGroup1, Label2, Label3 };

// Client pixels at 96 DPI.
struct Rect {
    int left, top, width, height;
};

inline constexpr int kNoTabStop = -1;

struct ComponentRow {
    Component component;
    const char* name;
    const char* caption;
    Rect at;
    bool visible;
    bool autoSize;  // as wide as its text once it has one; left and top kept
    int tabOrder;   // place among the tab stops, or kNoTabStop
};

inline constexpr int kClientWidth = 389;
inline constexpr int kClientHeight = 96;

// In the order of Component. Memo1 and RadioGroup1 lie
// below the client area and stay hidden; runs still read and write them.
inline constexpr std::array<ComponentRow, 7> kComponents = {{
    {Component::Label1, "Label1", "", {20, 16, 269, 12}, true, false, kNoTabStop},
    {Component::Button1, "Button1", "参照", {296, 8, 65, 25}, true, false, 0},
    {Component::Button2, "Button2", "実行", {296, 40, 65, 25}, true, false, 1},
    {Component::Memo1, "Memo1", "", {32, 120, 113, 41}, false, false, 2},
    {Component::RadioGroup1, "RadioGroup1", "Version", {200, 120, 105, 41}, false, false, 3},
    {Component::Label2, "Label2", "WMA → WAV (0x0161)", {240, 72, 124, 12}, true, true, kNoTabStop},
    {Component::Label3, "Label3", "", {24, 48, 4, 12}, true, true, kNoTabStop},
}};

// Each row stands at its component's place in Component, and the tab stops rise row by
// row: a form that creates its components in the table's order gets the tab order.
constexpr bool RowsInOrder()
{
    int lastStop = kNoTabStop;
    for (std::size_t i = 0; i < kComponents.size(); ++i) {
        if (kComponents[i].component != static_cast<Component>(i))
            return false;
        if (kComponents[i].tabOrder != kNoTabStop && kComponents[i].tabOrder != ++lastStop)
            return false;
    }
    return true;
}
static_assert(RowsInOrder());

constexpr const ComponentRow& RowOf(Component component) { return kComponents[static_cast<std::size_t>(component)]; }

// RadioGroup1's items, in columns; the checked one is the codec version the last run
// found, kInitialVersion before the first.
inline constexpr std::array<const char*, 2> kVersionItems = {"7(8)", "9"};
inline constexpr int kVersionColumns = 2;

// The item that shows a version: its place among kVersionItems.
constexpr int VersionItemOf(CodecVersion version) { return static_cast<int>(version); }

// OpenDialog1's one filter entry: shown as written, matching the pattern.
struct DialogFilter {
    const char* shown;
    const char* pattern;
};
inline constexpr DialogFilter kWmaFilter = {"wma(*.wma)", "*.wma"};

}  // namespace tavolin::ui
