#include "viewmodels/support/web_fetch_view_model.h"

#include <QThread>

#include "viewmodels/support/background_call.h"

namespace tavirel {

WebFetchViewModel::WebFetchViewModel(QObject* parent) : QObject(parent) {}

WebFetchViewModel::~WebFetchViewModel() { finish_background_call(_thread); }

void WebFetchViewModel::_reset_fetch_flag() { is_fetching = false; }

void WebFetchViewModel::start(NetworkWorker::Function function, Handler on_result) {
    is_fetching = true;
    _thread = start_background_call(
        this, std::move(function),
        [this, on_result = std::move(on_result)](const json::Json& result) {
            // The flag is cleared after the handler, whatever it did, so a
            // call made from inside it is dropped.
            struct Reset {
                WebFetchViewModel* vm;
                ~Reset() { vm->_reset_fetch_flag(); }
            } reset{this};
            on_result(result);
        },
        [this] { emit on_loading_started(); });
}

}  // namespace tavirel
