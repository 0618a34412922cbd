#include "services/api/referrer_code.h"

#if __has_include("utils/referrer_code_reader.h")
#include "utils/referrer_code_reader.h"
#define TAVIREL_HAS_REFERRER_READER 1
#endif

namespace tavirel {

std::optional<std::string> referrer_code() {
#ifdef TAVIREL_HAS_REFERRER_READER
    return read_referrer_code();
#else
    return std::nullopt;
#endif
}

}  // namespace tavirel
