// About-and-support benchmark: what a user waits for when the tutorials page
// or the support conversation opens on a long reply from the web service.
// For N tutorials (each with a title, a 400-character text, a picture
// address and a link) or N support messages, it builds the page, hands it
// the list as the view-model does and shows it, and prints the time of the
// list, of the first show, the cards built and the peak memory of the
// process. One page and one size per run, so that each peak is its own.
// Not part of the test suite.
//
//   about_support_bench [--page=tutorials|talks] [--items=20000]

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_args.h"
#include "config/config.h"
#include "database/db.h"
#include "di/di_container.h"
#include "views/about_support/talks_page.h"
#include "views/about_support/tutorials_page.h"

namespace {

using namespace tavirel;

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

std::string option(int argc, char** argv, const std::string& name, const std::string& fallback) {
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i)
        if (std::string a = argv[i]; a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
    return fallback;
}

std::string text_of_length(int n, int seed) {
    std::string out;
    while (static_cast<int>(out.size()) < n * 2) out += "متن آموزش شماره " + std::to_string(seed) + " ";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string page = option(argc, argv, "page", "tutorials");
    const int items = bench::int_list_option(argc, argv, "items", {20000}).front();
    QTemporaryDir dir;
    qputenv("APPDATA", dir.path().toUtf8());
    // Nothing is reached: the list is handed over, pictures fail at once.
    qputenv("TAVIREL_API_BASE", "http://127.0.0.1:9");
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");
    qputenv("TAVIREL_PRODUCT_URL", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    config::reload();
    config::ensure_app_data_dir();
    db::switch_db(false);
    db::init_db();
    DIContainer::clear();

    QElapsedTimer t;
    double list_ms = 0, show_ms = 0;
    std::size_t built = 0;
    if (page == "talks") {
        std::vector<Talk> talks;
        talks.reserve(items);
        for (int i = 0; i < items; ++i)
            talks.emplace_back(i, i % 3 == 0 ? 1 : 7, 1, text_of_length(120, i), "read",
                               "2025-03-01T10:00:00Z");
        TalksPage w;
        w.resize(1000, 800);
        t.start();
        w._on_talks_loaded(talks);
        list_ms = ms(t);
        t.restart();
        w.show();
        QApplication::processEvents();
        show_ms = ms(t);
        built = w.talk_widgets.size();
    } else {
        std::vector<Tutorial> tutorials;
        tutorials.reserve(items);
        for (int i = 0; i < items; ++i)
            tutorials.emplace_back("آموزش " + std::to_string(i), text_of_length(400, i),
                                   "http://127.0.0.1:9/pics/" + std::to_string(i) + ".png",
                                   "https://site.example/t/" + std::to_string(i));
        TutorialsPage w;
        w.resize(1000, 800);
        t.start();
        w._on_tutorials_loaded(tutorials);
        list_ms = ms(t);
        t.restart();
        w.show();
        QApplication::processEvents();
        show_ms = ms(t);
        for (int i = 0; i < w.scroll_layout->count(); ++i)
            built += qobject_cast<QFrame*>(w.scroll_layout->itemAt(i)->widget()) != nullptr;
    }
    std::printf("%-10s %8s %10s %10s %8s %12s\n", "page", "items", "list ms", "show ms", "built", "peak KiB");
    std::printf("%-10s %8d %10.1f %10.1f %8zu %12ld\n", page.c_str(), items, list_ms, show_ms, built,
                bench::peak_kib());
    return 0;
}
