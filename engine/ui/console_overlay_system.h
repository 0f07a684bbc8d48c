#pragma once
// The state and drawing of the in-window console (see console_overlay.h).
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "engine/system.h"
#include "engine/ui/text_layout.h"

namespace engine {
class World;
}
namespace engine::console {
class Console;
}

namespace engine::ui {

class ConsoleOverlay final : public System {
 public:
  explicit ConsoleOverlay(World& world);
  int order() const override { return -800; }
  void begin_frame(World& world) override;
  void end_frame(World& world) override;

  void attach(console::Console& console);
  bool is_open() const { return open_; }
  void set_open(bool open);
  const std::string& input_line() const { return line_; }
  const std::deque<std::string>& output() const { return output_; }
  // Runs a line as if typed and submitted, capturing what the command prints.
  void submit(const std::string& line);

 private:
  void draw();
  void add_output(std::string_view text);

  World& world_;
  console::Console* console_ = nullptr;
  std::ostream* console_out_ = nullptr;
  bool open_ = false;
  bool running_ = false;
  std::string line_;
  std::vector<std::string> pending_;
  std::vector<std::string> history_;
  int history_pos_ = -1;
  std::deque<std::string> output_;
  TextLayout layout_;
  uint64_t opened_frame_ = 0;
};

}  // namespace engine::ui
