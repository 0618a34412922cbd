#pragma once

#include <QStyledItemDelegate>

namespace tavirel {

// Draws a cell of phone fields as they were typed: in a right-to-left view
// each number's groups would be set right to left and a «+» after its
// digits, and a narrow column would break a number inside. The item keeps
// the stored text; only what is drawn (and measured) changes.
class PhoneFieldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace tavirel
