#pragma once
// A titled group of mutually exclusive radio items, laid out in columns (ui/ItemGrid.h) and
// read or set by the index of the checked item.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);

    int Count() const;
    // -1 when no item is checked.
    int ItemIndex() const;
    // Clamped to -1 .. Count() - 1; -1 unchecks every item.
    void SetItemIndex(int index);

private:
    QButtonGroup* buttons_;
};
