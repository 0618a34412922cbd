#pragma once

#include <QMetaType>
#include <QObject>
#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>

#include "models/support/json_writer.h"

Q_DECLARE_METATYPE(tavirel::json::Json)

namespace tavirel {

// Runs one web call wherever run() is invoked (a QThread it was moved to, or
// a plain thread) and reports through signals. finished carries what the
// function returned (null for a function that returns nothing) or, when it
// threw, {"error": <the error's text>}, the shape of the client's transport
// errors. Nothing thrown leaves run(). The worker owns no thread.
class NetworkWorker : public QObject {
    Q_OBJECT

public:
    using Function = std::function<json::Json()>;

    explicit NetworkWorker(Function function);
    ~NetworkWorker() override;

    // The function with its arguments, captured by value for the call.
    template <class F, class... Args>
    requires(sizeof...(Args) > 0 && std::is_invocable_v<F&, Args&...>) NetworkWorker(F function, Args... args)
        : NetworkWorker(Function([f = std::move(function), ... a = std::move(args)]() mutable -> json::Json {
              if constexpr (std::is_void_v<std::invoke_result_t<F&, Args&...>>) {
                  std::invoke(f, a...);
                  return nullptr;
              } else {
                  return json::Json(std::invoke(f, a...));
              }
          })) {}

    // Calls of every worker made and not ended yet (tests wait for them). A
    // call ends once its answer is delivered on the application's thread,
    // so none is seen ended whose answer a receiver there has not had.
    static int calls_in_progress();

public slots:
    void run();

signals:
    void finished(const tavirel::json::Json& result);
    void started();

private:
    void end_call();

    Function function_;
    std::atomic<bool> ended_{false};
};

}  // namespace tavirel
