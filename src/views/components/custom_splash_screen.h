#pragma once

#include <QWidget>
#include <functional>

class QProgressBar;

namespace tavirel {

// The frameless greeting shown for a fixed time at start-up.
class CustomSplashScreen : public QWidget {
    Q_OBJECT
public:
    CustomSplashScreen();

    void init_ui();
    // After delay_ms the splash closes itself, then runs the callback.
    void close_after(int delay_ms, std::function<void()> callback);
    void _finish(const std::function<void()>& callback);

    QProgressBar* progress;
};

}  // namespace tavirel
