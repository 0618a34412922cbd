#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <list>
#include <utility>

namespace tavirel {

// Results kept of what a paper reads again and again (a phone field, a
// name's seams), as many as a large school has; past that many, the one
// read longest ago goes. Papers are built on more than one thread.
template <class Value>
class Recent {
public:
    static constexpr qsizetype most = 16384;

    bool find(const QString& key, Value& value) {
        const QMutexLocker lock(&mutex_);
        const auto it = at_.constFind(key);
        if (it == at_.constEnd()) return false;
        order_.splice(order_.begin(), order_, *it);
        value = order_.front().second;
        return true;
    }

    void keep(const QString& key, const Value& value) {
        const QMutexLocker lock(&mutex_);
        if (at_.contains(key)) return;
        order_.emplace_front(key, value);
        at_.insert(key, order_.begin());
        if (at_.size() > most) {
            at_.remove(order_.back().first);
            order_.pop_back();
        }
    }

private:
    using Entry = std::pair<QString, Value>;
    QMutex mutex_;
    std::list<Entry> order_;  // the one read last first
    QHash<QString, typename std::list<Entry>::iterator> at_;
};

}  // namespace tavirel
