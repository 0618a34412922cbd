#include "views/components/whole_header_labels.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace tavirel {

namespace {

constexpr const char* kWatcherName = "whole_header_labels";

void fit(QTableView* table, const std::vector<int>& whole_columns) {
    QHeaderView* header = table->horizontalHeader();
    const int count = header->count();
    const int room = table->viewport()->width();
    int shown = 0;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        if (header->isSectionHidden(i)) continue;
        ++shown;
        widest = std::max(widest, header->sectionSizeHint(i));
        if (std::find(whole_columns.begin(), whole_columns.end(), i) != whole_columns.end())
            widest = std::max(widest, static_cast<QAbstractItemView*>(table)->sizeHintForColumn(i));
    }
    // Stretch gives every column an equal share: enough while the widest
    // label fits in it.
    if (shown == 0 || shown * widest <= room) {
        header->setSectionResizeMode(QHeaderView::Stretch);
        return;
    }
    // Otherwise each column is as wide as its label and its cells, whichever
    // is wider, and what is left of the width is shared out.
    // (QTableView hides the cells' hint; its base offers it.)
    std::vector<int> widths(static_cast<std::size_t>(count), 0);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        if (header->isSectionHidden(i)) continue;
        widths[static_cast<std::size_t>(i)] = std::max(
            header->sectionSizeHint(i), static_cast<QAbstractItemView*>(table)->sizeHintForColumn(i));
        total += widths[static_cast<std::size_t>(i)];
    }
    const int spare = std::max(0, room - total);
    header->setSectionResizeMode(QHeaderView::Fixed);
    for (int i = 0, n = 0; i < count; ++i) {
        if (header->isSectionHidden(i)) continue;
        const int share = spare / shown + (n++ < spare % shown ? 1 : 0);
        header->resizeSection(i, widths[static_cast<std::size_t>(i)] + share);
    }
}

// Refits the table when its viewport changes width, its columns change,
// or rows come (once per turn of the event loop, when their cell widgets
// are in place).
class Watcher : public QObject {
public:
    explicit Watcher(QTableView* table) : QObject(table), table_(table) {
        setObjectName(QLatin1String(kWatcherName));
        table->viewport()->installEventFilter(this);
        connect(table->horizontalHeader(), &QHeaderView::sectionCountChanged, this,
                [this] { fit(table_, whole_columns); });
        if (QAbstractItemModel* model = table->model()) {
            connect(model, &QAbstractItemModel::rowsInserted, this, &Watcher::refit_soon);
            connect(model, &QAbstractItemModel::modelReset, this, &Watcher::refit_soon);
        }
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && table_) fit(table_, whole_columns);
        return false;
    }

    std::vector<int> whole_columns;

private:
    void refit_soon() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            if (table_) fit(table_, whole_columns);
        });
    }

    QPointer<QTableView> table_;
    bool pending_ = false;
};

}  // namespace

void keep_header_labels_whole(QTableView* table, std::vector<int> whole_columns) {
    // The only child of that name is the watcher.
    auto* watcher = static_cast<Watcher*>(
        table->findChild<QObject*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly));
    if (!watcher) watcher = new Watcher(table);
    watcher->whole_columns = std::move(whole_columns);
    fit(table, watcher->whole_columns);
}

}  // namespace tavirel
