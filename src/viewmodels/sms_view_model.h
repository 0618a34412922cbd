#pragma once

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"
#include "models/sms.h"
#include "models/sms_pattern.h"
#include "models/student.h"
#include "models/support/json_writer.h"

Q_DECLARE_METATYPE(std::vector<tavirel::Sms>)
Q_DECLARE_METATYPE(std::vector<tavirel::SmsPattern>)

namespace tavirel {

class CacheManagerInterface;
class NetworkWorker;
class SchoolViewModel;
class WorkerThreads;

// The SMS pages' way to the web service: the archive of sent messages and
// its delivery reports, the pattern list, sending, and the birthday SMS.
// Each web call runs on a thread of its own and answers by signal on the
// GUI thread; reads and edits of the cached archive answer at once.
class SmsViewModel : public QObject {
    Q_OBJECT

public:
    explicit SmsViewModel(std::shared_ptr<CacheManagerInterface> cache);
    // Waits for the calls still running.
    ~SmsViewModel() override;

    const std::shared_ptr<CacheManagerInterface> cache;
    const std::string cache_key = "sent_sms_list";
    const std::string patterns_cache_key = "pattern_list_cache_key";
    const std::string delivery_cache_key = "delivery_cache_key";
    const int patterns_cache_expiry_minutes = 43200;
    const int delivery_cache_expiry_minutes = 5;
    const int cache_expiry_minutes = 5;

    // What the birthday upload reads of the student view-model.
    using StudentSource = std::function<std::vector<Student>()>;

    void set_school_vm(std::shared_ptr<SchoolViewModel> school_vm);
    template <class StudentVm>
    void set_student_vm(std::shared_ptr<StudentVm> student_vm) {
        if (!student_vm)
            set_student_source({});
        else
            set_student_source([student_vm] { return student_vm->get_all_students(); });
    }
    void set_student_vm(std::nullptr_t) { set_student_source({}); }
    void set_student_source(StudentSource source) { student_vm = std::move(source); }

    // Archive and delivery reports.
    std::vector<Sms> get_cached_messages();
    void get_delivery_report(const json::Json& sms_id);
    void _handle_delivery_result(const json::Json& result, const std::optional<std::string>& worker_key = {},
                                 const std::optional<std::string>& sms_id = {});
    void get_all_messages(bool force_refresh = false);
    void update_sms_archive_from_server();
    void _handle_sms_result(const json::Json& result, const std::optional<std::string>& worker_key = {});
    void search_messages(const QString& query_text);
    void _handle_search_result(const json::Json& result, const std::optional<std::string>& worker_key = {});
    std::optional<Sms> get_by_id(const json::Json& sms_id);
    void delete_sms(const json::Json& sms_id);
    void update_sms_status_from_server(const json::Json& server_id, const json::Json& new_status);

    // Patterns and sending.
    void get_pattern_list(bool force_refresh = false);
    void _handle_pattern_list_result(const json::Json& result,
                                     const std::optional<std::string>& worker_key = {});
    // The numbers go out with Latin digits, whatever digits they were kept in.
    void send_sms_async(const std::vector<std::string>& recipients, const std::string& operator_line,
                        const std::string& message, const std::string& recipient_type = "normal",
                        const std::string& sms_type = "normal",
                        const std::string& send_from_app = "tavirel_widnows",
                        const std::optional<std::string>& pattern_code = std::nullopt,
                        const json::Json& pattern_variables = nullptr);
    void _handle_send_sms_result(const json::Json& result, const std::string& sms_type,
                                 const std::optional<std::string>& worker_key = {});
    void send_pattern_sms_async(const std::string& pattern, const std::string& message,
                                const std::vector<std::string>& recipients, const json::Json& variables);
    // Any reply of the SMS calls as {"success", "status", "message"}.
    static json::Json analyze_sms_response(const json::Json& response);
    // The sender line of pattern messages (the setting default_sms_line).
    static std::string get_default_line();

    // Birthday SMS.
    void get_birthday_auto_status();
    void _handle_birthday_status_result(const json::Json& result,
                                        const std::optional<std::string>& worker_key = {});
    void enable_birthday_auto(const std::string& pattern_code, int hour, const std::string& priority);
    void _handle_enable_birthday_result(const json::Json& result,
                                        const std::optional<std::string>& worker_key = {});
    void disable_birthday_auto();
    void _handle_disable_birthday_result(const json::Json& result,
                                         const std::optional<std::string>& worker_key = {});

    // Keys of the calls started and not yet handled.
    const std::map<std::string, QPointer<NetworkWorker>>& workers() const { return _workers; }
    const std::vector<SmsPattern>& patterns() const { return _patterns; }
    const std::shared_ptr<SchoolViewModel>& school_viewmodel() const { return school_vm; }
    // Blocks until every call started has ended (its answer may still be queued).
    void wait_for_calls();

signals:
    void sms_loaded(const tavirel::json::Json& report);
    void loading_started();
    void error_occurred(const QString& message);
    // The same delivery-report outcomes, tagged with the message id they were
    // asked for, so that a page can ignore reports of other messages (and
    // the loading and errors of sends).
    void delivery_report_started(const QString& sms_id);
    void delivery_report_loaded(const QString& sms_id, const tavirel::json::Json& report);
    void delivery_report_failed(const QString& sms_id, const QString& message);
    void sms_sent(const tavirel::json::Json& result);
    void archive_loaded(const std::vector<tavirel::Sms>& messages);
    void archive_loading_started();
    void archive_error_occurred(const QString& message);
    void patterns_loading_started();
    void patterns_loaded(const std::vector<tavirel::SmsPattern>& patterns);
    void patterns_error(const QString& message);
    void pattern_error_occurred(const QString& message);
    void pattern_send_success(const tavirel::json::Json& result);
    void birthday_status_loaded(const tavirel::json::Json& status);
    void birthday_status_error(const QString& message);
    void birthday_enabled_success(const tavirel::json::Json& result);
    void birthday_enabled_error(const QString& message);
    void birthday_disabled_success(const tavirel::json::Json& result);
    void birthday_disabled_error(const QString& message);

private:
    using Handler = std::function<void(const json::Json&, const std::optional<std::string>&)>;

    // Registers the worker under `key` (when given), relays its started as
    // `loading` (when given), hands its result to `handler` and starts it.
    void launch(NetworkWorker* worker, const std::optional<std::string>& key, void (SmsViewModel::*loading)(),
                Handler handler);
    void forget_worker(const std::optional<std::string>& key);
    // The stored archive objects, when young and not empty.
    std::optional<json::Json> cached_archive();
    void save_archive(const std::vector<Sms>& records);

    std::shared_ptr<SchoolViewModel> school_vm;
    StudentSource student_vm;
    std::vector<SmsPattern> _patterns;
    std::map<std::string, QPointer<NetworkWorker>> _workers;
    std::unique_ptr<WorkerThreads> threads_;
};

}  // namespace tavirel
