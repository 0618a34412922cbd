/*
 * Runs isolated_numbers over a cell's text once the base class has filled it in from the index.
 */
#include "views/components/phone_field_delegate.h"

#include "views/components/pdf/phone_field.h"

namespace tavirel {

void PhoneFieldDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = isolated_numbers(option->text);
}

}  // namespace tavirel
