#pragma once
// What the harnesses share: the libFuzzer entry point's declaration, a check that stops
// the run on a broken promise (libFuzzer and the corpus driver both report an abort as a
// crash, with the input), and quiet logging so the fuzzer's own output stays readable.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#define FUZZ_CHECK(cond)                                                             \
  do {                                                                               \
    if (!(cond)) {                                                                   \
      std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                  \
    }                                                                                \
  } while (0)

namespace fuzz {

inline std::string text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Call at the top of every harness: the loaders log what they refuse, once per input.
inline void quiet_log() {
  static const bool once = [] {
    engine::Log::set_stderr(false);
    return true;
  }();
  (void)once;
}

}  // namespace fuzz
