#pragma once

#include <QDateTime>
#include <memory>

#include "config/clock.h"
#include "di/di_container.h"
#include "support/fake_ntp_server.h"
#include "utils/date_time_service.h"
#include "views/teachers/teachers_fixture.h"

namespace tavirel::testing {

// A stored school of its own per case, fresh shared view-models, and the
// program's date fixed by the clock seam (the time server agrees with it).
class DashboardFixture : public TeachersFixture {
protected:
    // Before the members of a case, which may start the service.
    DashboardFixture() { AccurateDateTimeService::reset_for_tests(); }
    void SetUp() override {
        TeachersFixture::SetUp();
        DIContainer::clear();
    }
    void TearDown() override {
        TeachersFixture::TearDown();
        AccurateDateTimeService::reset_for_tests();
        DIContainer::clear();
    }
    // The shared date-time service, started at `now`.
    AccurateDateTimeService& service_at(const QDateTime& now) {
        clock_.set(now);
        ntp_.set_time(clock::now_seconds());
        return AccurateDateTimeService::instance();
    }

    clock::ScopedFixedClock clock_{QDateTime(QDate(2024, 10, 7), QTime(9, 0))};  // a Monday
    FakeNtpServer ntp_;
};

}  // namespace tavirel::testing
