#pragma once

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/support/json_writer.h"
#include "models/transaction.h"

Q_DECLARE_METATYPE(std::vector<tavirel::Transaction>)

class QThread;

namespace tavirel {

class CacheManagerInterface;
class NetworkWorker;

// The wallet's transactions: a page at a time, the first page as the
// default list, and a text search over that list. Each list that came back
// is kept for two minutes; one web call runs at a time, and a request that
// needs the service while one runs is dropped without a word.
class TransactionViewModel : public QObject {
    Q_OBJECT

public:
    explicit TransactionViewModel(std::shared_ptr<CacheManagerInterface> cache);
    // Waits for a call still running.
    ~TransactionViewModel() override;

    void get_transactions_page(int page = 1, int per_page = 15);
    void get_all_transactions();
    void search_transactions(const QString& query);

    void _handle_page_result(const json::Json& result, int page);
    void _handle_all_result(const json::Json& result);

    // The records of `list` that hold the trimmed, lower-cased query in one
    // of their six fields (in any case); zero, false and empty fields count
    // as empty text.
    static std::vector<Transaction> matches(const std::vector<Transaction>& list, const QString& query);

    const std::shared_ptr<CacheManagerInterface> cache;
    const std::string cache_key = "transactions";
    const int cache_expiry_minutes = 2;
    bool is_fetching = false;

signals:
    void on_loading_started();
    void on_list_loaded(const std::vector<tavirel::Transaction>& transactions);
    void on_error(const QString& message);

private:
    void _start_worker(std::function<json::Json()> function,
                       std::function<void(const json::Json&)> on_result);
    void _on_loading_started();
    void _reset_fetch_flag();
    std::string page_key(int page) const;
    // The cached list under `key` as records, when young and not empty.
    std::optional<std::vector<Transaction>> cached(const std::string& key);
    // Stores the reply's list under `key`; absent when the reply has none.
    std::optional<std::vector<Transaction>> take_list(const json::Json& result, const std::string& key);

    QPointer<QThread> _thread;
    QPointer<NetworkWorker> _worker;
    std::vector<QPointer<QThread>> threads_;
};

}  // namespace tavirel
