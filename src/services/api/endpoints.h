#pragma once

// Paths of the web service, each under the API base.
namespace tavirel::endpoints {

inline constexpr const char* REGISTER_OR_LOGIN = "/register-or-login";
inline constexpr const char* VERIFY_OTP = "/verify-otp";
inline constexpr const char* TUTORIALS_LIST_API = "/tutorial/list";
inline constexpr const char* CHECK_APP_VERSION = "/app/versions/latest";
inline constexpr const char* APP_LOCK_RESET_API = "/app-lock/reset";
inline constexpr const char* APP_LOCK_RESET_VERIFY_API = "/app-lock/verify";
inline constexpr const char* TALKS_LIST_API = "/talks/list";
inline constexpr const char* TALKS_SEND_API = "/talks/send";
inline constexpr const char* OPERATOR_LINE_LIST = "/operator/line/list";
inline constexpr const char* SMS_SEND = "/sms/send";
inline constexpr const char* SMS_ARCHIVE = "/sms/archive";
inline constexpr const char* SMS_DELIVERY_REPORT = "/sms/delivery-report";
inline constexpr const char* SMS_PATTERN_LIST = "/sms/patterns";
inline constexpr const char* BIRTHDAY_STATUS = "/sms/birthday/status";  // + "/" + school code
inline constexpr const char* BIRTHDAY_ENABLE = "/sms/birthday/enable";
inline constexpr const char* BIRTHDAY_DISABLE = "/sms/birthday/disable";  // + "/" + school code
inline constexpr const char* CHARGE_WALLET = "/wallet/deposit";
inline constexpr const char* TRANSACTIONS_LIST = "/wallet/transactions";
inline constexpr const char* VERIFY_IDENTITY = "/user/verify-identity";
inline constexpr const char* OPERATOR_LINE_TARIFF_TEST = "/operator/line/test-tariff";
inline constexpr const char* USER_PROFILE = "/user/profile";
// Defined by the service; nothing here calls them.
inline constexpr const char* SCHOOL_STATUS = "/status";
inline constexpr const char* SMS_DETAIL = "/sms/{sms_id}";

}  // namespace tavirel::endpoints
