// SMS archive benchmark: an archive of N sent messages kept in the reply
// cache, as a fetch leaves it; times building the archive tab (the cached
// archive read and shown), one batch of 15 rows, every row, one search of the
// cached archive until its result is shown, and opening one message's detail
// dialog, as a user waits for each. Prints the times and the peak memory.
// Not part of the test suite.
//
//   sms_archive_bench [--messages=100,1000,5000]

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/config.h"
#include "database/db.h"
#include "di/di_container.h"
#include "di/repository_providers.h"
#include "di/viewmodel_providers.h"
#include "models/sms.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "viewmodels/sms_view_model.h"
#include "views/sms/sms_details/sms_detail_dialog.h"
#include "views/sms/tab_archive.h"

namespace {

using namespace tavirel;
using json::Json;

void store_archive(int messages) {
    Json list = Json::array();
    for (int i = messages; i >= 1; --i) {
        std::string numbers;
        for (int k = 0; k < 30; ++k) numbers += (k ? "," : "") + std::to_string(9120000000LL + i * 30 + k);
        list.push_back(
            Sms(i, "0" + numbers, "3000123",
                "اولیای گرامی، جلسه انجمن اولیا و مربیان روز پنجشنبه برگزار می‌شود. شماره " +
                    std::to_string(i),
                i % 5 ? "finished" : "failed", nullptr, "2024-03-20T10:30:00Z", nullptr, i, 30)
                .to_dict());
    }
    get_cache_manager_repository()->save("sent_sms_list", list);
}

double ms_since(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    const std::vector<int> sizes = bench::int_list_option(argc, argv, "messages", {100, 1000, 5000});
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    QApplication app(argc, argv);
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    std::printf("%8s  %10s  %10s  %10s  %10s  %8s  %10s\n", "messages", "tab ms", "batch ms", "all rows ms",
                "search ms", "hits", "dialog ms");
    for (int n : sizes) {
        DIContainer::clear();
        store_archive(n);
        auto vm = get_sms_viewmodel();

        QElapsedTimer t;
        t.start();
        SmsArchiveTab tab;
        const double tab_ms = ms_since(t);

        t.restart();
        tab._append_sms_batch();
        const double batch_ms = ms_since(t);
        t.restart();
        while (tab.loaded_count < static_cast<int>(tab.all_sms.size())) tab._append_sms_batch();
        const double rows_ms = ms_since(t) + batch_ms;

        // From the click to the result on screen (the search runs on a thread).
        QEventLoop wait;
        QObject::connect(vm.get(), &SmsViewModel::archive_loaded, &wait, &QEventLoop::quit);
        tab.search_input->setText(QStringLiteral("شماره 1"));
        t.restart();
        tab.load_sms();
        wait.exec();
        const double search_ms = ms_since(t);
        const std::size_t hits = tab.all_sms.size();

        t.restart();
        { SmsDetailDialog dialog(tab.all_sms.front(), vm); }
        const double dialog_ms = ms_since(t);
        vm->wait_for_calls();
        std::printf("%8d  %10.1f  %10.1f  %10.1f  %10.1f  %8zu  %10.1f\n", n, tab_ms, batch_ms, rows_ms,
                    search_ms, hits, dialog_ms);
    }
    std::printf("peak memory %ld KiB\n", bench::peak_kib());
    return 0;
}
