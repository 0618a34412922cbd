#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>

#include "models/support/json_writer.h"
#include "services/api/network_worker.h"

class QThread;

namespace tavirel {

// A view-model that runs one blocking web call at a time on a thread of its
// own and takes the reply on the GUI thread. A call made while another is in
// flight is dropped without notice, also one made from inside the result
// handler, which runs before the busy flag is cleared.
class WebFetchViewModel : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(const json::Json&)>;

    explicit WebFetchViewModel(QObject* parent = nullptr);
    // Waits for a call still in flight, so no running thread is destroyed.
    ~WebFetchViewModel() override;

    bool is_fetching = false;

signals:
    void on_loading_started();

protected:
    // `function` runs on the new thread with `args`, captured by value;
    // `on_result` gets what it returned, or {"error": text} when it threw.
    // False when the call was dropped because another one is in flight.
    template <class F, class... Args>
    bool _start_worker(F function, Handler on_result, Args... args) {
        if (is_fetching) return false;
        start(NetworkWorker::Function([f = std::move(function), ... a = std::move(args)]() mutable {
                  return json::Json(std::invoke(f, a...));
              }),
              std::move(on_result));
        return true;
    }
    void _reset_fetch_flag();

    // The thread of the last call started; it does not own it.
    QPointer<QThread> _thread;

private:
    void start(NetworkWorker::Function function, Handler on_result);
};

}  // namespace tavirel
