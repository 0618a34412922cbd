#pragma once

#include <QTextEdit>
#include <functional>

namespace tavirel {

// Drop area of the import forms: a dropped file, a dragged piece of a web
// page or dragged text reaches the callback as the path of a file.
class FileDropTextEdit : public QTextEdit {
    Q_OBJECT
public:
    using Callback = std::function<void(const QString&)>;
    explicit FileDropTextEdit(Callback file_dropped_callback = {}, QWidget* parent = nullptr);

    Callback file_dropped_callback;

    // Whether the path is a file that a drop of page or text content made;
    // the receiver removes it once it is done with it.
    static bool is_drop_file(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void hand_over(const QString& content, const QString& suffix, bool is_html);
};

}  // namespace tavirel
