#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "models/support/json_writer.h"
#include "services/api/network_worker.h"

class QThread;

namespace tavirel {

using ResultHandler = std::function<void(const json::Json&)>;

// Runs `function` once through a NetworkWorker on a new thread. `on_started`
// and `on_result` run on `context`'s thread, and not at all once `context`
// is gone; nothing they throw leaves the slot. The worker and the thread
// delete themselves once finished.
QThread* start_background_call(QObject* context, NetworkWorker::Function function, ResultHandler on_result,
                               std::function<void()> on_started = {});

// For an owner that goes away: waits for the call's thread, so that no
// running thread is destroyed, then deletes it.
void finish_background_call(QPointer<QThread>& thread);

}  // namespace tavirel
