// Remote settings as downloaded: integer members of a JSON object, or nothing with a reason.
#include "fuzz/fuzz_support.h"
#include "services/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  std::string error;
  const auto values = services::parse_remote_values(fuzz::text(data, size), error);
  if (!values) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(!values->empty());
  return 0;
}
