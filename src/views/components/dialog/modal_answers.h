#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace tavirel {

// Test seam of the modal dialogs: an answer queued here is taken by the next
// modal call of that dialog kind instead of waiting for a person. A default
// answer, when set, serves every call that finds the queue empty. Every
// message shown through a modal call is recorded, answered or not.
template <typename Answer>
class ModalAnswers {
public:
    void queue(Answer answer) { queued_.push_back(answer); }
    void set_default(std::optional<Answer> answer) { default_ = answer; }
    void clear() {
        queued_.clear();
        default_.reset();
        shown.clear();
    }
    std::optional<Answer> take() {
        if (!queued_.empty()) {
            Answer a = queued_.front();
            queued_.pop_front();
            return a;
        }
        return default_;
    }
    bool has_pending() const { return !queued_.empty(); }

    QStringList shown;

private:
    std::deque<Answer> queued_;
    std::optional<Answer> default_;
};

}  // namespace tavirel
