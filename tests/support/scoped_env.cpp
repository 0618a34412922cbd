/*
 * Reads the old value and a separate was-set flag before overwriting, so that destruction can tell
 * an empty variable from an absent one.
 */
#include "support/scoped_env.h"

#include <QtGlobal>

namespace tavirel::testing {

ScopedEnv::ScopedEnv(const char* name, const std::string& value)
    : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, QByteArray::fromStdString(value));
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        qputenv(name_.c_str(), old_);
    else
        qunsetenv(name_.c_str());
}

}  // namespace tavirel::testing
