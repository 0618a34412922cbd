#pragma once

#include <gtest/gtest.h>

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <string>

#include "views/components/pdf/html_to_pdf.h"

namespace tavirel::testing {

// While it lives, every page the program prints from fails to load, as a
// page does whose document the web engine refuses.
class FailingPageLoads : public QWebEngineUrlRequestInterceptor {
public:
    FailingPageLoads() { HtmlToPdf::shared_profile()->setUrlRequestInterceptor(this); }
    ~FailingPageLoads() override { HtmlToPdf::shared_profile()->setUrlRequestInterceptor(nullptr); }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override { info.block(true); }
};

// What `run` (an export, made and waited for) writes on the standard output.
template <typename Run>
std::string standard_output_of(Run&& run) {
    ::testing::internal::CaptureStdout();
    run();
    return ::testing::internal::GetCapturedStdout();
}

// The same with every page failing to load.
template <typename Run>
std::string standard_output_of_failed_load(Run&& run) {
    FailingPageLoads failing;
    return standard_output_of(run);
}

}  // namespace tavirel::testing
