#include "support/offline_settings.h"

#include <QByteArray>
#include <QtGlobal>

namespace tavirel::testing {

void keep_tests_off_the_network() {
    qputenv("TAVIREL_API_BASE", "http://127.0.0.1:9");
    qputenv("TAVIREL_NTP_HOST", "127.0.0.1");
    qputenv("TAVIREL_NTP_PORT", "9");
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");
    qputenv("TAVIREL_PRODUCT_URL", "http://127.0.0.1:9");
}

}  // namespace tavirel::testing
