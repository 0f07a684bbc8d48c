/*
 * Collects typed text at the start of a frame, runs submitted lines at its end, and draws the
 * panel into the frame's GUI geometry. begin_frame() edits line_ and queues finished lines in
 * pending_. end_frame() passes them to submit(), which puts a TeeBuffer on the console's stream
 * while the command runs and then stores the captured text through add_output(). attach() must
 * come first for commands to run, and the console must stay alive while lines can be submitted.
 */
#include "engine/ui/console_overlay.h"

#include <sstream>
#include <streambuf>

#include "engine/console/console.h"
#include "engine/draw_list.h"
#include "engine/input/input.h"
#include "engine/screen.h"
#include "engine/ui/console_overlay_system.h"
#include "engine/ui/font.h"
#include "engine/ui/gui.h"
#include "engine/world.h"

namespace engine::ui {
namespace {

constexpr size_t kMaxOutputLines = 200;
constexpr size_t kMaxLineBytes = 1024;
constexpr int kVisibleLines = 12;
constexpr float kLineHeight = 22.0f;
constexpr int kFontSize = 16;

// Copies what a command prints into the overlay while it still reaches the console's own
// output (standard output in the game).
class TeeBuffer : public std::streambuf {
 public:
  // No put area is set, so nothing is held back here: single characters arrive in overflow() and
  // runs of them in xsputn(). With a null forward the text is only recorded.
  TeeBuffer(std::streambuf* forward, std::string& copy) : forward_(forward), copy_(copy) {}

 protected:
  int overflow(int ch) override {
    if (ch == traits_type::eof()) return traits_type::not_eof(ch);
    copy_.push_back(static_cast<char>(ch));
    return forward_ ? forward_->sputc(static_cast<char>(ch)) : ch;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    copy_.append(s, static_cast<size_t>(n));
    return forward_ ? forward_->sputn(s, n) : n;
  }
  int sync() override { return forward_ ? forward_->pubsync() : 0; }

 private:
  std::streambuf* forward_;
  std::string& copy_;
};

// Removes one whole character: for the bytes C3 A9 it drops A9, a continuation byte, then C3, the
// lead byte, and stops.
void pop_utf8(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

ConsoleOverlay::ConsoleOverlay(World& world) : world_(world) {
  (void)world_.service<Gui>();  // the GUI pass clears the geometry this overlay adds
}

void ConsoleOverlay::attach(console::Console& console) {
  console_ = &console;
  console_out_ = &console.output();
}

void ConsoleOverlay::set_open(bool open) {
  if (open == open_) return;
  open_ = open;
  opened_frame_ = world_.time().frame_count;
  world_.service<input::Input>().set_text_capture(open);
  history_pos_ = -1;
}

void ConsoleOverlay::add_output(std::string_view text) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    // Keeps blank lines but adds none for a trailing newline: a, newline, newline, b, newline
    // gives three entries, a, an empty one and b. Whatever exceeds kMaxLineBytes in a line is
    // dropped.
    if (nl > start || nl < text.size()) output_.emplace_back(text.substr(start, std::min(nl - start, kMaxLineBytes)));
    if (nl >= text.size()) break;
    start = nl + 1;
  }
  while (output_.size() > kMaxOutputLines) output_.pop_front();
}

void ConsoleOverlay::submit(const std::string& line) {
  add_output("> " + line);
  if (!line.empty() && (history_.empty() || history_.back() != line)) history_.push_back(line);
  if (!console_) {
    add_output("error: no console is attached");
    return;
  }
  std::string captured;
  std::ostream* out = console_out_;
  std::streambuf* original = out ? out->rdbuf() : nullptr;
  TeeBuffer tee(original, captured);
  if (out) out->rdbuf(&tee);
  // Frames run by the command reach end_frame() again; this flag keeps them from starting another
  // queued line inside this one.
  running_ = true;
  console_->execute(line);
  running_ = false;
  if (out) {
    out->flush();
    // The stream must get its own buffer back before tee, a local, goes out of scope.
    out->rdbuf(original);
  }
  add_output(captured);
}

void ConsoleOverlay::begin_frame(World&) {
  auto& input = world_.service<input::Input>();
  static const input::KeyCode backquote = *input::key_from_name("`");
  static const input::KeyCode escape = *input::key_from_name("escape");
  static const input::KeyCode ret = *input::key_from_name("return");
  static const input::KeyCode enter = *input::key_from_name("enter");
  static const input::KeyCode backspace = *input::key_from_name("backspace");
  static const input::KeyCode up = *input::key_from_name("up");
  static const input::KeyCode down = *input::key_from_name("down");

  if (input.get_key_down_raw(backquote)) {
    set_open(!open_);
    return;  // the toggle key's own character is not typed
  }
  if (!open_) return;
  if (input.get_key_down_raw(escape)) {
    set_open(false);
    return;
  }
  // The unsigned cast lets UTF-8 bytes from 0x80 up through where char is signed, while control
  // characters below 0x20 are dropped.
  for (char ch : input.text_input())
    if (ch != '`' && static_cast<unsigned char>(ch) >= 0x20 && line_.size() < kMaxLineBytes) line_ += ch;
  if (input.get_key_down_raw(backspace)) pop_utf8(line_);
  if (input.get_key_down_raw(up) && !history_.empty()) {
    // With three entries, Up visits 2, 1, 0 and stays at 0. Down then goes to 1, 2 and at last to
    // -1, which clears the line.
    history_pos_ = history_pos_ < 0 ? static_cast<int>(history_.size()) - 1 : std::max(0, history_pos_ - 1);
    line_ = history_[static_cast<size_t>(history_pos_)];
  }
  if (input.get_key_down_raw(down) && history_pos_ >= 0) {
    ++history_pos_;
    if (history_pos_ >= static_cast<int>(history_.size())) {
      history_pos_ = -1;
      line_.clear();
    } else {
      line_ = history_[static_cast<size_t>(history_pos_)];
    }
  }
  if (input.get_key_down_raw(ret) || input.get_key_down_raw(enter)) {
    // Commands may run whole frames; they run at the end of this one, not inside input.
    pending_.push_back(line_);
    line_.clear();
    history_pos_ = -1;
  }
}

void ConsoleOverlay::end_frame(World&) {
  if (!running_ && !pending_.empty()) {
    std::vector<std::string> lines;
    // The queue is emptied first because a command that runs frames lets begin_frame() push to
    // pending_ during this loop. Such lines wait for a later end_frame().
    lines.swap(pending_);
    for (const std::string& l : lines) submit(l);
  }
  // Drawn after the commands, so their output shows in the same frame and a typed "console close"
  // hides the panel at once.
  if (open_) draw();
}

void ConsoleOverlay::draw() {
  auto& overlay = world_.service<FrameOverlay>();
  if (!overlay.drawing) return;
  const Screen& screen = world_.service<Screen>();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  const float scale = std::max(1.0f, h / 800.0f);
  const float line_h = kLineHeight * scale;
  // At a height of 1600 the scale is 2, so a line is 44 pixels and the panel 13 * 44 + 32 = 604:
  // one input row, twelve output rows and padding.
  const float panel_h = line_h * (kVisibleLines + 1) + 16 * scale;
  DrawList& out = overlay.gui;
  out.add_rect(Rect(0, h - panel_h, w, panel_h), Color(0.03f, 0.04f, 0.06f, 0.88f));
  out.add_rect(Rect(0, h - panel_h, w, 2 * scale), Color(0.95f, 0.6f, 0.15f, 1));
  out.add_rect(Rect(8 * scale, h - panel_h + 6 * scale, w - 16 * scale, line_h), Color(1, 1, 1, 0.08f));

  std::shared_ptr<Font> font = Font::load("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  if (!font) font = Font::default_font();
  if (!font) return;
  TextSettings s;
  s.font_size = kFontSize;
  s.pixels_per_unit = scale;
  s.wrap = false;
  s.truncate = false;
  s.alignment = TextAnchor::MiddleLeft;
  auto text_line = [&](std::string_view text, float y, Color c) {
    // Layout works in unscaled units, so the width is divided by scale here and the quads are
    // multiplied by it below.
    layout_.layout(*font, text, Rect(0, 0, (w - 24 * scale) / scale, kLineHeight), s);
    uint32_t rgba = pack_rgba(c);
    for (const GlyphQuad& q : layout_.quads)
      out.add_rect(Rect(12 * scale + q.rect.x * scale, y + q.rect.y * scale, q.rect.width * scale, q.rect.height * scale),
                   Color(1, 1, 1, 1), layout_.atlas, q.uv);
    // Tint after the fact: add_rect takes a Color, so recolour the glyph vertices just added.
    size_t n = layout_.quads.size() * 4;
    // Relies on add_rect() appending exactly four vertices per glyph, so that the last n belong to
    // this text.
    for (size_t i = out.vertices.size() - n; i < out.vertices.size(); ++i) out.vertices[i].rgba = rgba;
  };
  const float base = h - panel_h + 6 * scale;
  // A caret that blinks at two per second of real time.
  bool caret = static_cast<int>(world_.time().realtime_since_startup * 2.0) % 2 == 0;
  std::string prompt = "> " + line_ + (caret ? "_" : "");
  text_line(prompt, base, Color(1, 0.85f, 0.5f, 1));
  int shown = 0;
  for (auto it = output_.rbegin(); it != output_.rend() && shown < kVisibleLines; ++it, ++shown) {
    bool error = it->rfind("error:", 0) == 0;
    bool echo = it->rfind("> ", 0) == 0;
    Color c = error ? Color(1, 0.45f, 0.4f, 1) : echo ? Color(0.6f, 0.7f, 0.8f, 1) : Color(0.92f, 0.94f, 0.96f, 1);
    text_line(*it, base + line_h * static_cast<float>(shown + 1) + 4 * scale, c);
  }
}

void attach_console_overlay(World& world, console::Console& console) {
  auto& overlay = world.service<ConsoleOverlay>();
  overlay.attach(console);
  // The callback holds a reference to the overlay, which must live as long as the command can be
  // called.
  console.add_command("console", "console open|close|toggle", [&overlay](console::CommandContext& c) {
    if (c.args.size() != 1) {
      console::Console::print_error(c.out, "usage: console open|close|toggle");
      return false;
    }
    const std::string& verb = c.args[0];
    if (verb == "open")
      overlay.set_open(true);
    else if (verb == "close")
      overlay.set_open(false);
    else if (verb == "toggle")
      overlay.set_open(!overlay.is_open());
    else {
      console::Console::print_error(c.out, "usage: console open|close|toggle");
      return false;
    }
    return true;
  });
}

}  // namespace engine::ui
