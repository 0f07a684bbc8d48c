// The console's line splitter, value parser and object paths, over typed lines (one input
// may hold several, one a line) against a small scene.
#include <sstream>
#include <string_view>

#include "engine/console/console.h"
#include "engine/console/value_parser.h"
#include "engine/world.h"
#include "fuzz/fuzz_support.h"

namespace {

// Members are initialised in declaration order: `console` is built from `world` and `sink`, so it
// must stay below them.
struct Scene {
  engine::World world;
  std::ostringstream sink;
  engine::console::Console console{world, sink};
  Scene() {
    auto& root = world.create_object("Root");
    auto& child = world.create_object("Child", &root);
    // A second "Child" under the same parent, so a path can match more than one object.
    world.create_object("Child", &root);
    world.create_object("Leaf", &child).set_tag("Player");
    world.create_object("Name With Spaces");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  // Built once and shared by every input in the process.
  static Scene scene;
  const std::string input = fuzz::text(data, size);
  std::string_view rest = input;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may lack a newline. Without the `npos` test, `end + 1` would wrap to 0 and the
    // same text would be read for ever. "a\nb" gives "a", then "b".
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

    std::string error;
    for (const std::string& word : engine::console::split_words(line, &error)) {
      engine::Value value;
      std::string why;
      if (engine::console::parse_console_value(scene.world, word, value, why)) {
        (void)value.to_string();
      } else {
        FUZZ_CHECK(!why.empty());
      }
      scene.console.resolve_path(word, scene.sink);
      int i;
      float f;
      engine::console::parse_int(word, i);
      engine::console::parse_float(word, f);
    }
    engine::Value whole;
    if (!engine::console::parse_console_value(scene.world, line, whole, error)) FUZZ_CHECK(!error.empty());
    // Empties the output after each line, or it would grow for the whole run.
    scene.sink.str({});
  }
  return 0;
}
