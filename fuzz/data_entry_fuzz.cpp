// The data-file reader every data file goes through: JSON text, then fields looked up,
// required and checked against a list of known keys.
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/data_entry.h"
#include "fuzz/fuzz_support.h"

namespace {

// `where` grows with each step down, so the first item of a top-level "list" is walked as
// "fuzz.json.list[0]".
void walk(const nlohmann::json& value, const std::string& where, int depth) {
  // Bounds the recursion, so deeply nested input cannot use up the stack here.
  if (depth > 64) return;
  if (value.is_object()) {
    engine::DataEntry entry(value, where);
    try {
      entry.only({"name", "kind", "value", "list"});
    } catch (const std::runtime_error& e) {
      // The message must start with the path of the entry that was refused, not just the file's
      // name.
      FUZZ_CHECK(std::string(e.what()).find(where) == 0);
    }
    for (const char* key : {"name", "kind", "value", "list", "_comment"}) {
      if (entry.has(key)) FUZZ_CHECK(entry.find(key) != nullptr);
      try {
        (void)entry.required(key);
      } catch (const std::runtime_error&) {
        // `required` may throw only for a key that is absent; one that `has` reports must be
        // returned.
        FUZZ_CHECK(!entry.has(key));
      }
    }
    for (const auto& [key, item] : value.items()) walk(item, where + "." + key, depth + 1);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) walk(value[i], where + "[" + std::to_string(i) + "]", depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  nlohmann::json root;
  try {
    root = engine::parse_data(fuzz::text(data, size), "fuzz.json");
  } catch (const std::runtime_error& e) {
    // Text that does not parse has no entry path yet, so its error starts with the file name
    // alone.
    FUZZ_CHECK(std::string(e.what()).rfind("fuzz.json: ", 0) == 0);
    return 0;
  }
  walk(root, "fuzz.json", 0);
  return 0;
}
