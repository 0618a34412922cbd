/*
 * Turns finished steps into a percent and a message for a callback. step_done adds the step's
 * weight; for a heavy step it also estimates the seconds left from the average so far, and picks
 * one of the lines that tips offers for that estimate. safe_progress then delivers the result. The
 * counters are plain members without a lock, so calls on one object must not overlap.
 */
#include "logic/scheduler/common/generation_progress.h"

#include <chrono>
#include <memory>
#include <random>
#include <vector>

namespace tavirel::scheduler {

GenerationProgress::GenerationProgress(double total_weight, long total_heavy_steps, Callback callback,
                                       Clock clock, Pick pick)
    : total_weight_(total_weight),
      total_heavy_steps_(total_heavy_steps),
      callback_(std::move(callback)),
      clock_(std::move(clock)),
      pick_(std::move(pick)) {
    // A steady clock never jumps when the system time is changed, so the elapsed time cannot turn
    // negative.
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    if (!pick_) {
        // The engine sits behind a shared pointer because the lambda's call operator is const, yet
        // each draw must advance the engine. The count must be at least 1, since 0 - 1 would wrap
        // to a huge upper bound; every branch of tips returns a non-empty list.
        pick_ = [engine = std::make_shared<std::mt19937>(std::random_device{}())](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(*engine);
        };
    }
}

std::vector<std::string> GenerationProgress::tips(const std::string& msg, double remaining) {
    // Whole minutes, cut down: 179 seconds read as 2.
    const std::string m = std::to_string(static_cast<long long>(remaining / 60));
    if (remaining <= 60) {
        return {msg + " 🎯 امکان ارسال پیامک سریع به دانش\u200cآموزان در برنامه وجود دارد.",
                msg + " 🚀 پس از تولید می\u200cتوانید برنامه را بصورت دستی ویرایش کنید",
                msg + " 🏁 صدور سریع گواهی اشتغال به تحصیل....."};
    }
    if (remaining <= 180) {
        return {msg + " ⏳ " + m + " امکان تولید دفتر نمره کامل در برنامه وجود دارد.",
                msg + " مدیریت آسان حضور و غیاب\u200cها و گزارشات کامل و آماده در برنامه وجود دارد.",
                msg + " 📌 تا " + m +
                    " دقیقه دیگر تمام است، با اطلاع\u200cرسانی پیامکی زمان و انرژی خود را حفظ کنید....."};
    }
    if (remaining <= 600) {
        return {
            msg + " ☕ " + m + " دقیقه مانده... مدیریت دریافت\u200cها با گزارشات جامع در تاویرل",
            msg + " 📚 " + m +
                " دقیقه... با ثبت دقیق مراحل انضباطی در تاویرل کسی شلوغ نخواهد کرد، منوی دانش\u200cآموز، انضباط ",
            msg + " 📚 " + m +
                " دقیقه مانده. صدور کارت دانش\u200cآموزی فقط با یک کلیک است و حس ارزشمندی به دانش\u200cآموز می\u200cدهد. ",
            msg + " 📚 " + m + " دقیقه مانده. تولید آلبوم در تاویرل فقط با یک کلیک امکان\u200cپذیر است. ",
            msg + " 📚 " + m +
                " دقیقه مانده. وقتی به دانش\u200cآموز کارت شناسایی می\u200cدهید، مواظب خواهد بود آن را از دست ندهد! پس "
                "آرام\u200cتر و درس خوان تر می\u200cشود. ",
            msg + " 📚 " + m + " دقیقه... دیگر تمام است، پردازش سنگین  جریان است ",
            msg + " 📚 " + m +
                " دقیقه... ویرایشگر دستی تداخل\u200cها و ساعات و دروس مانده را اعلام می\u200cکند. ",
            msg + " 🕰 تقریباً " + m +
                " دقیقه مانده، آیا می\u200cدانستی تولید دفتر نمره با نام و... در تاویرل در کمتر از 5 دقیقه است!"};
    }
    return {msg + " 🚗 حدود " + m + " دقیقه پیش رو داریم... پس از تولید از ویرایشگر برنامه استفاده کنید",
            msg + " 🛠 یه کم سنگینه، بخصوص اگر معلمان کامل نباشند — " +
                m + " دقیقه مانده.",
            msg + " 🌄 کمی صبر کنید برنامه در چند فرمت آماده می\u200cشود — " + m + " دقیقه."};
}

void GenerationProgress::step_done(const std::string& msg_in, double weight, bool is_heavy) {
    std::string msg = msg_in;
    current_weight_ += weight;
    if (is_heavy) {
        ++completed_heavy_steps_;
        if (!heavy_start_time_) heavy_start_time_ = clock_();
        const double elapsed = clock_() - *heavy_start_time_;
        const double avg_per_step = elapsed / static_cast<double>(completed_heavy_steps_);
        // Elapsed time counts from the first heavy call. With 10 heavy steps, 4 of them done and
        // 120 seconds elapsed, the average is 30 and 6 * 30 = 180 seconds remain, which still
        // falls in the band up to 180.
        const double remaining =
            avg_per_step * static_cast<double>(total_heavy_steps_ - completed_heavy_steps_);
        const auto list = tips(msg, remaining);
        msg = list[pick_(list.size())];
    }
    // The first 10 percent lie before the steps. With a total weight of 50 and 25 done, this gives
    // 10 + 40 = 50; the cast drops the fraction.
    const int percent = 10 + static_cast<int>(current_weight_ / total_weight_ * 80);
    safe_progress(percent, msg);
}

void GenerationProgress::safe_progress(int percent, const std::string& msg) {
    if (!callback_) return;
    try {
        callback_(percent, msg);
    } catch (...) {
        // A failing receiver of progress never stops the generation.
    }
}

}  // namespace tavirel::scheduler
