#pragma once
// Where a radio group's items stand, one order for both toolkits: items fill each
// column top to bottom before the next, in as many rows as the columns need.
namespace tavolin::ui {

struct GridCell {
    int row;
    int column;
};

// columns > 0.
constexpr int RowsFor(int count, int columns)
{
    return count > columns ? (count + columns - 1) / columns : 1;
}

constexpr GridCell CellOf(int index, int count, int columns)
{
    const int rows = RowsFor(count, columns);
    return {index % rows, index / rows};
}

}  // namespace tavolin::ui
