#pragma once

// Providers of the shared helpers. Each is a free function get_<thing>()
// returning DIContainer::get(<fixed key>, <factory>); it does nothing else.
// A factory obtains each shared dependency through that dependency's own
// provider. Keys are texts compared exactly and must never change.
//
// The helpers that are widgets (the toast and the PDF progress dialog) are
// declared here with a forward declaration of their class and defined in
// views/di/helper_providers_gui.cpp, which is built into the views library, so
// that this layer stays free of Qt Widgets.

#include <memory>

#include "di/di_container.h"

namespace tavirel {

class EncryptionHelper;

// "encryption_helper": the cipher with the configured pass phrase, shared by
// the app-meta and app-lock stores.
std::shared_ptr<EncryptionHelper> get_encryption_helper();

class SmsCostCalculator;
class NameSplitterHeuristic;
class PDFProgressDialog;

// "PDFProgressDialog": the one progress dialog of the PDF exports, made
// without a parent, its toasts shown as new toast windows. Defined with the
// views (views/di/helper_providers_gui.cpp); it lives until the process ends.
PDFProgressDialog* get_pdf_progress_dialog();

// "sms_cost_calculator": the SMS unit counter of the compose forms.
std::shared_ptr<SmsCostCalculator> get_sms_cost_calculator();

// "NameSplitterHeuristic": the name splitter of the student and teacher
// imports.
std::shared_ptr<NameSplitterHeuristic> get_name_splitter_heuristic();

namespace logging {
class SafeLoggerWrapper;
class QtLogHandler;
}  // namespace logging
class AgeCalculator;

// "scheduler_logger": the wrapper of the logger "scheduler", which the first
// call sets up (logging::get_scheduler_logger).
std::shared_ptr<logging::SafeLoggerWrapper> get_scheduler_logger();

// Stores nothing: the Qt handler that the logger set-up attached, or null.
std::shared_ptr<logging::QtLogHandler> get_qt_log_handler();

// Stores nothing: a new age calculator against today's Jalali date of the
// date service (constructed with the cache allowed).
std::shared_ptr<AgeCalculator> get_age_calculator();

}  // namespace tavirel
