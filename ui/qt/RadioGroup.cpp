/*
 * Builds a group box of radio buttons on a grid. A QButtonGroup gives each button its item index
 * as its id, so the checked id is the item index, and setting an index checks the button with that
 * id.
 */
#include "ui/qt/RadioGroup.h"

#include "ui/ItemGrid.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        auto* item = new QRadioButton(items[i], this);
        buttons_->addButton(item, i);
        // CellOf chooses the row and column from the item's index, the item count and the column
        // count.
        const tavolin::ui::GridCell cell = tavolin::ui::CellOf(i, count, columns);
        layout->addWidget(item, cell.row, cell.column);
    }
}

int TRadioGroup::Count() const
{
    return static_cast<int>(buttons_->buttons().size());
}

int TRadioGroup::ItemIndex() const
{
    return buttons_->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // Example: with 3 items, 5 becomes 2 and -4 becomes -1. With no items the range is just -1, so
    // only the uncheck path below runs.
    index = std::clamp(index, -1, Count() - 1);
    if (index >= 0) {
        buttons_->button(index)->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last checked item.
    buttons_->setExclusive(false);
    for (QAbstractButton* item : buttons_->buttons())
        item->setChecked(false);
    buttons_->setExclusive(true);
}
