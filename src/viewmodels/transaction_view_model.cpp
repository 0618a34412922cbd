#include "viewmodels/transaction_view_model.h"

#include <QThread>
#include <algorithm>

#include "models/support/reply_values.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "services/api/network_worker.h"
#include "services/api/transaction/transactions_list_api.h"
#include "utils/error_text.h"
#include "viewmodels/support/json_text.h"

namespace tavirel {

using json::Json;

namespace {

std::vector<Transaction> records_of(const Json& list) {
    std::vector<Transaction> out;
    for (const auto& item : list) out.push_back(Transaction::from_api_data(item));
    return out;
}

bool is_failure(const Json& r) { return r.is_object() && r.contains("error"); }

}  // namespace

TransactionViewModel::TransactionViewModel(std::shared_ptr<CacheManagerInterface> cache_)
    : cache(std::move(cache_)) {
    qRegisterMetaType<std::vector<Transaction>>("std::vector<tavirel::Transaction>");
}

TransactionViewModel::~TransactionViewModel() {
    for (auto& t : threads_) {
        if (!t) continue;
        t->quit();
        t->wait();
        delete t.data();
    }
}

std::string TransactionViewModel::page_key(int page) const {
    return cache_key + "_page_" + std::to_string(page);
}

std::optional<std::vector<Transaction>> TransactionViewModel::cached(const std::string& key) {
    auto stored = cache->load(key, cache_expiry_minutes);
    if (!stored || !stored->is_array() || stored->empty()) return std::nullopt;
    return records_of(*stored);
}

std::optional<std::vector<Transaction>> TransactionViewModel::take_list(const Json& result,
                                                                        const std::string& key) {
    if (!result.is_object() || !result.contains("data") || !result["data"].is_array()) return std::nullopt;
    auto records = records_of(result["data"]);
    cache->save(key, result["data"]);
    return records;
}

void TransactionViewModel::_start_worker(std::function<Json()> function,
                                         std::function<void(const Json&)> on_result) {
    if (is_fetching) return;
    is_fetching = true;
    auto* thread = new QThread();
    auto* worker = new NetworkWorker(std::move(function));
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &NetworkWorker::run);
    connect(worker, &NetworkWorker::started, this, &TransactionViewModel::_on_loading_started);
    connect(worker, &NetworkWorker::finished, this, [this, on_result = std::move(on_result)](const Json& r) {
        // Nothing thrown (a cache that cannot be written) leaves the slot.
        try {
            on_result(r);
        } catch (const std::exception& e) {
            emit on_error(error_text(e));
        }
    });
    connect(worker, &NetworkWorker::finished, this, &TransactionViewModel::_reset_fetch_flag);
    connect(worker, &NetworkWorker::finished, thread, &QThread::quit);
    connect(worker, &NetworkWorker::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    std::erase_if(threads_, [](const QPointer<QThread>& t) { return t.isNull(); });
    threads_.emplace_back(thread);
    thread->start();
    _thread = thread;
    _worker = worker;
}

void TransactionViewModel::_on_loading_started() { emit on_loading_started(); }

void TransactionViewModel::_reset_fetch_flag() { is_fetching = false; }

void TransactionViewModel::get_transactions_page(int page, int per_page) {
    if (auto records = cached(page_key(page))) {
        emit on_list_loaded(*records);
        return;
    }
    _start_worker([page, per_page] { return transactions_list_api(page, per_page); },
                  [this, page](const Json& r) { _handle_page_result(r, page); });
}

void TransactionViewModel::_handle_page_result(const Json& result, int page) {
    if (is_failure(result)) {
        emit on_error(json_qtext(result["error"]));
        return;
    }
    if (auto records = take_list(result, page_key(page))) {
        emit on_list_loaded(*records);
        return;
    }
    emit on_error(QStringLiteral("دریافت داده\u200cی صفحه ناموفق بود."));
}

void TransactionViewModel::get_all_transactions() {
    if (auto records = cached(cache_key)) {
        emit on_list_loaded(*records);
        return;
    }
    _start_worker([] { return transactions_list_api(); }, [this](const Json& r) { _handle_all_result(r); });
}

void TransactionViewModel::_handle_all_result(const Json& result) {
    if (is_failure(result)) {
        emit on_error(json_qtext(result["error"]));
        return;
    }
    if (auto records = take_list(result, cache_key)) {
        emit on_list_loaded(*records);
        return;
    }
    emit on_error(QStringLiteral("دریافت تمام داده\u200cها ناموفق بود."));
}

void TransactionViewModel::search_transactions(const QString& query) {
    if (auto records = cached(cache_key)) {
        emit on_list_loaded(matches(*records, query));
        return;
    }
    auto handle_search_result = [this, query](const Json& result) {
        if (is_failure(result)) {
            emit on_error(json_qtext(result["error"]));
            return;
        }
        if (auto records = take_list(result, cache_key)) {
            emit on_list_loaded(matches(*records, query));
            return;
        }
        emit on_error(QStringLiteral("جستجو ناموفق بود."));
    };
    _start_worker([] { return transactions_list_api(); }, handle_search_result);
}

std::vector<Transaction> TransactionViewModel::matches(const std::vector<Transaction>& list,
                                                       const QString& query) {
    const QString q = query.trimmed().toLower();
    auto text = [](const Json& v) { return reply::is_empty(v) ? QString() : json_qtext(v).toLower(); };
    std::vector<Transaction> kept;
    for (const auto& t : list) {
        for (const Json* f : {&t.id, &t.type, &t.status, &t.amount, &t.explanation, &t.created_at}) {
            if (text(*f).contains(q)) {
                kept.push_back(t);
                break;
            }
        }
    }
    return kept;
}

}  // namespace tavirel
