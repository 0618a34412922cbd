/*
 * Looks a setting up by key in the environment, then the INI file, then a built-in table, and
 * stops at the first that has it. The file is opened anew on each call, and no value is kept here
 * between calls. A written value stays hidden while the key's environment variable is set.
 */
#include "config/settings.h"

#include <QDir>
#include <QSettings>
#include <QString>
#include <map>

#include "config/config.h"

#ifndef TAVIREL_DEFAULT_PASSPHRASE
#define TAVIREL_DEFAULT_PASSPHRASE "tavirel_secrets"
#endif

namespace tavirel::config {

namespace {

const std::map<std::string, std::string>& defaults() {
    // Built on the first call and kept until the program ends, so iterators into it stay valid.
    static const std::map<std::string, std::string> d = {
        {setting_keys::api_base, "https://api.tavirel.ir"},
        {setting_keys::ntp_host, "pool.ntp.org"},
        {setting_keys::ntp_port, "123"},
        {setting_keys::photo_base, "https://photo.tavirel.ir"},
        {setting_keys::passphrase, TAVIREL_DEFAULT_PASSPHRASE},
        {setting_keys::product_url, "https://tavirel.ir"},
        {setting_keys::support_email, "support@tavirel.ir"},
        {setting_keys::support_phone, ""},
        {setting_keys::solver_backend, "gecode"},
        {setting_keys::default_sms_line, "30002020"},
        {setting_keys::support_number, "09000000000"},
        {setting_keys::exam_analysis_info_url, "https://tavirel.ir/exam-analysis"},
    };
    return d;
}

QString settings_file() { return QDir(QString::fromStdString(app_data_dir())).filePath("settings.ini"); }

// The key "ntp_port" gives TAVIREL_NTP_PORT.
QString env_name(const std::string& key) { return "TAVIREL_" + QString::fromStdString(key).toUpper(); }

}  // namespace

std::string setting_default(const std::string& key) {
    auto it = defaults().find(key);
    return it == defaults().end() ? std::string() : it->second;
}

std::string setting(const std::string& key) {
    QString env = env_name(key);
    // Presence decides, not content: a variable set to nothing still wins over the file.
    if (qEnvironmentVariableIsSet(env.toUtf8().constData()))
        return qEnvironmentVariable(env.toUtf8().constData()).toStdString();
    QSettings file(settings_file(), QSettings::IniFormat);
    QString k = "settings/" + QString::fromStdString(key);
    if (file.contains(k)) return file.value(k).toString().toStdString();
    return setting_default(key);
}

void set_setting(const std::string& key, const std::string& value) {
    QSettings file(settings_file(), QSettings::IniFormat);
    // The "settings/" prefix must match the one setting() reads with, or the value is never found.
    file.setValue("settings/" + QString::fromStdString(key), QString::fromStdString(value));
    file.sync();
}

}  // namespace tavirel::config
