/*
 * Turns queued input events into a per-frame state that game code queries by key, button, axis or
 * touch. begin_frame clears the amounts of the last frame, gathers deferred, injected and SDL
 * events, runs them through apply and then eases the keyboard axes. Edges are not stored as flags:
 * each control keeps the frame number of its last press and release, and queries compare it with
 * frame_. end_frame records which named buttons are held, so that the next frame can tell a new
 * press from a second source joining in. Named axes and buttons are indices into the binding
 * tables, and the per-binding vectors share those indices.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/input_bindings.h"
#include "engine/input/sdl_event_source.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace engine::input {
namespace {

// Keyboard axes ease in and out like a desktop engine's default axes.
constexpr float kAxisSensitivity = 3.0f;
// Both rates are units per second: from 0 to 1 takes a third of a second, or 20 steps of 0.05 at
// 60 frames per second.
constexpr float kAxisGravity = 3.0f;
constexpr float kStickDeadZone = 0.19f;

// Gives -1 for an empty or unknown name, so binding loops skip such entries with one id >= 0 test
// and no warning.
int key_or(std::string_view name) {
  if (name.empty()) return -1;
  auto k = key_from_name(name);
  return k ? *k : -1;
}

}  // namespace

// The per-binding vectors get their size here once and are later indexed by binding number, so the
// binding tables must not grow during the life of this object.
Input::Input(World& world)
    : world_(world),
      keys_(static_cast<size_t>(key_count())),
      smoothed_(axis_bindings().size(), 0.0f),
      virtual_axes_(axis_bindings().size()),
      button_prev_(button_bindings().size(), false),
      held_at_end_(button_bindings().size(), false) {
  queue_.reserve(64);
  processing_.reserve(64);
  deferred_.reserve(8);
  touches_.reserve(10);
  text_.reserve(64);
}

// Defined here because the header only forward-declares SdlEventSource, and unique_ptr needs the
// complete type to delete it.
Input::~Input() = default;

void Input::begin_frame(World& world) {
  // Set before any event is applied: press and release stamp this number, and the edge queries
  // compare against it.
  frame_ = world.time().frame_count;
  button_prev_ = held_at_end_;

  // Touches that ended last frame are gone; the rest hold still until an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
  for (Touch& t : touches_) {
    // Began and Moved last one frame only; an event applied further down may set Moved again.
    t.phase = TouchPhase::Stationary;
    t.delta = Vec2(0.0f);
  }
  mouse_delta_ = Vec2(0.0f);
  wheel_ = 0;
  text_.clear();
  // Amounts added since the last frame start become readable now and for this frame only; what
  // game code adds during this frame lands in pending_delta for the next.
  for (VirtualAxis& a : virtual_axes_) {
    a.delta = a.pending_delta;
    a.pending_delta = 0;
  }

  if (SdlEventSource::video_ready()) {
    // Created on the first frame that finds video ready, so an Input without a window works on
    // injected events alone.
    if (!sdl_) sdl_ = std::make_unique<SdlEventSource>();
    const Screen& screen = world.service<Screen>();
    sdl_->poll(queue_, screen.width, screen.height);
    gamepad_connected_ = sdl_->gamepad_connected();
  }

  processing_.clear();
  // The swap puts deferred events ahead of the new ones and leaves deferred_ empty. Events that
  // touch_event defers during the loop below therefore wait for the next frame, and processing_
  // does not change while it is being walked.
  processing_.swap(deferred_);
  processing_.insert(processing_.end(), queue_.begin(), queue_.end());
  queue_.clear();
  for (const InputEvent& e : processing_) apply(e);
  // Published after the events, so the Screen shows the focus as this frame's last focus event
  // left it.
  world.service<Screen>().focused = focused_;
  // Must follow the events, since the axis targets come from the key state they have just set.
  update_axes(world.time().unscaled_delta_time);
}

void Input::end_frame(World&) {
  // Held as the frame ends: what a press in the next frame is compared against, so a
  // change between frames still counts as an edge of the next one.
  for (size_t b = 0; b < held_at_end_.size(); ++b) held_at_end_[b] = binding_held(static_cast<int>(b));
}

// Works in two passes: focus, quit and gamepad connection are handled even in the background,
// while everything after the focus test is dropped until the focus returns.
void Input::apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::FocusLost:
      // Only the change from focused to unfocused releases the controls; a second FocusLost does
      // nothing.
      if (focused_) release_everything();
      focused_ = false;
      return;
    case InputEventType::FocusGained:
      focused_ = true;
      return;
    case InputEventType::Quit:
      quit_requested_ = true;
      return;
    case InputEventType::GamepadConnected:
      gamepad_connected_ = true;
      return;
    case InputEventType::GamepadDisconnected:
      gamepad_connected_ = false;
      // No button-up can come from a pad that is gone, so held buttons get their up edge here and
      // the sticks return to zero instead of keeping their last value.
      for (auto& p : pads_) p.release(frame_);
      std::fill(std::begin(pad_axes_), std::end(pad_axes_), 0.0f);
      return;
    default:
      break;
  }
  if (!focused_) return;  // nothing reaches the game from the background

  switch (e.type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      if (e.code >= 0 && e.code < static_cast<int>(keys_.size())) {
        if (e.type == InputEventType::KeyDown)
          keys_[static_cast<size_t>(e.code)].press(frame_);
        else
          keys_[static_cast<size_t>(e.code)].release(frame_);
      }
      break;
    case InputEventType::MouseDown:
    case InputEventType::MouseUp: {
      // A click carries a position too, so any travel since the last event counts as mouse motion,
      // even for a button that is ignored below.
      move_mouse_to(e.position);
      if (e.code < 0 || e.code > 2) break;
      bool down = e.type == InputEventType::MouseDown;
      if (down)
        mouse_[e.code].press(frame_);
      else
        mouse_[e.code].release(frame_);
      // A locked pointer is hidden and points nowhere: its clicks reach no interface.
      // The release of a press made before the lock still ends that touch.
      if (e.code == 0 && (!cursor_locked_ || !down))
        touch_event(down ? InputEventType::TouchDown : InputEventType::TouchUp, 0, e.position);
      break;
    }
    case InputEventType::MouseMove:
      move_mouse_to(e.position);
      // The mouse acts as finger 0 only while the left button is held; plain hovering makes no
      // touch.
      if (mouse_[0].held && !cursor_locked_) touch_event(InputEventType::TouchMove, 0, e.position);
      break;
    case InputEventType::Wheel:
      // Several wheel events in one frame add up; begin_frame sets the sum back to zero.
      wheel_ += e.value;
      break;
    case InputEventType::TouchDown:
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
      touch_event(e.type, e.code, e.position);
      break;
    case InputEventType::GamepadAxisMotion:
      if (e.code >= 0 && e.code < static_cast<int>(GamepadAxis::Count)) pad_axes_[e.code] = std::clamp(e.value, -1.0f, 1.0f);
      break;
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp:
      if (e.code >= 0 && e.code < static_cast<int>(GamepadButton::Count)) {
        if (e.type == InputEventType::GamepadButtonDown)
          pads_[e.code].press(frame_);
        else
          pads_[e.code].release(frame_);
      }
      break;
    case InputEventType::Text:
      // strnlen keeps the read inside the array even when the text fills it without a terminating
      // zero.
      text_.append(e.text, strnlen(e.text, sizeof(e.text)));
      break;
    default:
      break;
  }
}

// Keeps at most one entry per finger and moves it through its phases. A touch never begins and
// ends in the same frame: whatever would hide a phase from game code is pushed to deferred_ and
// comes back through apply at the next frame start.
void Input::touch_event(InputEventType type, int finger, Vec2 position) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.finger_id == finger; });
  Touch* t = it == touches_.end() ? nullptr : &*it;
  switch (type) {
    case InputEventType::TouchDown:
      // By the next frame begin_frame has erased the ended entry, so the deferred down finds no
      // touch and starts a new one.
      if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled)) {
        // A new press of a finger that lifted this frame waits for the next frame.
        InputEvent again;
        again.type = type;
        again.code = finger;
        again.position = position;
        deferred_.push_back(again);
        return;
      }
      if (t) {  // a repeated down of a finger already on the screen is a move
        touch_event(InputEventType::TouchMove, finger, position);
        return;
      }
      touches_.push_back(Touch{finger, position, Vec2(0.0f), position, TouchPhase::Began});
      return;
    case InputEventType::TouchMove:
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) return;
      // Sums over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10, not 6.
      t->delta += position - t->position;
      t->position = position;
      // A finger that lands and moves in one frame still reads as Began, or code waiting for the
      // start would miss it; its delta shows the motion.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return;
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel:
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) return;
      if (t->phase == TouchPhase::Began) {
        // A tap inside one frame still shows its beginning; the end follows next frame.
        InputEvent later;
        later.type = type;
        later.code = finger;
        later.position = position;
        // The entry keeps its Began phase and position for now; the lift position and its delta
        // arrive with the deferred event.
        deferred_.push_back(later);
        return;
      }
      t->delta += position - t->position;
      t->position = position;
      t->phase = type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
      return;
    default:
      return;
  }
}

// The first position seen (at start, or after the window got the focus back) is where
// the pointer already was, not a motion: it would throw the view round in one frame.
void Input::move_mouse_to(Vec2 position) {
  // Adds up per event: with tracking on, moves from x 100 to 110 and then 125 give 25. With
  // tracking off, only the position is taken.
  if (mouse_tracking_) mouse_delta_ += position - mouse_position_;
  mouse_tracking_ = true;
  mouse_present_ = true;
  mouse_position_ = position;
}

// Called when the focus is lost, because the releases that follow may never reach this window.
// Controls are released with the current frame, so game code still sees their up edges.
void Input::release_everything() {
  set_cursor_locked(false);
  // set_cursor_locked returns early when the cursor was not locked, so tracking has to be cleared
  // here as well.
  mouse_tracking_ = false;
  for (ButtonState& k : keys_) k.release(frame_);
  for (ButtonState& m : mouse_) m.release(frame_);
  for (ButtonState& p : pads_) p.release(frame_);
  for (VirtualButton& v : virtual_buttons_) v.state.release(frame_);
  std::fill(std::begin(pad_axes_), std::end(pad_axes_), 0.0f);
  // Cancelled touches stay readable for this frame; the next begin_frame erases them.
  for (Touch& t : touches_) t.phase = TouchPhase::Cancelled;
  // These belong to touches that were just cancelled; a deferred down replayed after the focus
  // came back would start a touch with no finger behind it.
  std::erase_if(deferred_, [](const InputEvent& e) {
    return e.type == InputEventType::TouchUp || e.type == InputEventType::TouchCancel || e.type == InputEventType::TouchDown;
  });
  // Without this, the keyboard axes would go on easing out instead of stopping at once.
  std::fill(smoothed_.begin(), smoothed_.end(), 0.0f);
  for (VirtualAxis& a : virtual_axes_) a = VirtualAxis{};
}

// Opposite keys cancel out, and several keys for one direction count no more than one. Two
// positive keys with one negative give 2 - 1 = 1. Reading through get_key makes the result 0
// during text capture.
float Input::digital_axis(int axis) const {
  const AxisBinding& b = axis_bindings()[static_cast<size_t>(axis)];
  float v = 0;
  for (std::string_view k : b.positive_keys)
    if (int id = key_or(k); id >= 0 && get_key(id)) v += 1;
  for (std::string_view k : b.negative_keys)
    if (int id = key_or(k); id >= 0 && get_key(id)) v -= 1;
  return std::clamp(v, -1.0f, 1.0f);
}

void Input::update_axes(float dt) {
  auto axes = axis_bindings();
  for (size_t i = 0; i < axes.size(); ++i) {
    // Delta axes are amounts per frame and have nothing to ease; their smoothed_ entry stays
    // unused.
    if (axes[i].delta) continue;
    float target = digital_axis(static_cast<int>(i));
    float& v = smoothed_[i];
    // From 0.8 with the opposite key pressed, v drops to 0 and the step below takes it to -0.05 at
    // 60 frames per second.
    if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;  // reversing snaps through zero
    float rate = target != 0 ? kAxisSensitivity : kAxisGravity;
    float step = rate * dt;
    // min and max stop exactly on the target, so a long frame cannot overshoot: 0.98 plus a step
    // of 0.05 gives 1.
    if (v < target)
      v = std::min(target, v + step);
    else if (v > target)
      v = std::max(target, v - step);
  }
}

// Text capture only masks the answer; key state is still tracked, so a key held throughout reads
// as held again when capture ends.
bool Input::get_key(KeyCode key) const {
  return !text_capture_ && get_key_raw(key);
}
bool Input::get_key_down(KeyCode key) const {
  return !text_capture_ && get_key_down_raw(key);
}
bool Input::get_key_up(KeyCode key) const {
  return !text_capture_ && key >= 0 && key < static_cast<int>(keys_.size()) && keys_[static_cast<size_t>(key)].up(frame_);
}
bool Input::get_key_raw(KeyCode key) const {
  return key >= 0 && key < static_cast<int>(keys_.size()) && keys_[static_cast<size_t>(key)].held;
}
bool Input::get_key_down_raw(KeyCode key) const {
  return key >= 0 && key < static_cast<int>(keys_.size()) && keys_[static_cast<size_t>(key)].down(frame_);
}

bool Input::get_key(std::string_view name) const {
  auto k = key_from_name(name);
  // An unknown name is logged once and then reads as not pressed.
  if (!k) warn_unknown("key", name);
  return k && get_key(*k);
}
bool Input::get_key_down(std::string_view name) const {
  auto k = key_from_name(name);
  if (!k) warn_unknown("key", name);
  return k && get_key_down(*k);
}
bool Input::get_key_up(std::string_view name) const {
  auto k = key_from_name(name);
  if (!k) warn_unknown("key", name);
  return k && get_key_up(*k);
}

// Looks at keys and mouse buttons only; gamepad, touch and on-screen buttons do not count.
bool Input::any_key() const {
  if (text_capture_) return false;
  for (const ButtonState& k : keys_)
    if (k.held) return true;
  for (const ButtonState& m : mouse_)
    if (m.held) return true;
  return false;
}

bool Input::any_key_down() const {
  if (text_capture_) return false;
  for (const ButtonState& k : keys_)
    if (k.down(frame_)) return true;
  for (const ButtonState& m : mouse_)
    if (m.down(frame_)) return true;
  return false;
}

bool Input::get_mouse_button(int button) const { return button >= 0 && button < 3 && mouse_[button].held; }
bool Input::get_mouse_button_down(int button) const { return button >= 0 && button < 3 && mouse_[button].down(frame_); }
bool Input::get_mouse_button_up(int button) const { return button >= 0 && button < 3 && mouse_[button].up(frame_); }

// The pointer leads into touches_, which changes at the next frame start, so don't keep it across
// frames.
const Touch* Input::find_touch(int finger_id) const {
  for (const Touch& t : touches_)
    if (t.finger_id == finger_id) return &t;
  return nullptr;
}

bool Input::gamepad_button(GamepadButton button) const {
  int i = static_cast<int>(button);
  return i >= 0 && i < static_cast<int>(GamepadButton::Count) && pads_[i].held;
}

bool Input::gamepad_button_down(GamepadButton button) const {
  int i = static_cast<int>(button);
  return i >= 0 && i < static_cast<int>(GamepadButton::Count) && pads_[i].down(frame_);
}

float Input::gamepad_axis(GamepadAxis axis) const {
  // axis must be a real axis, not Count, which is why the axis queries test the binding for Count
  // before calling.
  float v = pad_axes_[static_cast<int>(axis)];
  if (std::fabs(v) < kStickDeadZone) return 0;
  // Rescale so the stick still spans the whole range outside the dead zone.
  return std::copysign((std::fabs(v) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

// Sums keys, mouse or wheel, stick and on-screen control for one axis, with no easing.
float Input::get_axis_raw(std::string_view name) const {
  int i = find_axis(name);
  if (i < 0) {
    warn_unknown("axis", name);
    return 0;
  }
  const AxisBinding& b = axis_bindings()[static_cast<size_t>(i)];
  const VirtualAxis& va = virtual_axes_[static_cast<size_t>(i)];
  float v = 0;
  if (!b.delta) v += text_capture_ ? 0.0f : digital_axis(i);
  switch (b.source) {
    case AxisSource::MouseX: v += mouse_delta_.x * b.source_scale; break;
    case AxisSource::MouseY: v += mouse_delta_.y * b.source_scale; break;
    case AxisSource::Wheel: v += wheel_ * b.source_scale; break;
    case AxisSource::None: break;
  }
  if (b.stick != GamepadAxis::Count) v += gamepad_axis(b.stick) * b.stick_scale;
  // A delta axis takes this frame's on-screen amount, the others the value that stays until
  // changed.
  v += b.delta ? va.delta : va.held;
  // Delta axes stay unclamped because mouse travel in one frame may well exceed 1.
  return b.delta ? v : std::clamp(v, -1.0f, 1.0f);
}

float Input::get_axis(std::string_view name) const {
  int i = find_axis(name);
  if (i < 0) {
    warn_unknown("axis", name);
    return 0;
  }
  const AxisBinding& b = axis_bindings()[static_cast<size_t>(i)];
  // Per-frame amounts have no smoothed form, so both queries agree for them.
  if (b.delta) return get_axis_raw(name);
  const VirtualAxis& va = virtual_axes_[static_cast<size_t>(i)];
  // Only the key part is eased; stick and on-screen values are added as they are. Keys at 0.6 plus
  // an on-screen 0.7 end at 1 after the clamp.
  float v = text_capture_ ? 0.0f : smoothed_[static_cast<size_t>(i)];
  if (b.stick != GamepadAxis::Count) v += gamepad_axis(b.stick) * b.stick_scale;
  v += va.held;
  return std::clamp(v, -1.0f, 1.0f);
}

// The result points into virtual_buttons_, so it holds only until set_virtual_button adds an
// entry.
const Input::VirtualButton* Input::find_virtual(std::string_view name) const {
  for (const VirtualButton& v : virtual_buttons_)
    if (v.name == name) return &v;
  return nullptr;
}

// One held source is enough. Text capture silences keys and mouse here, but gamepad and on-screen
// buttons keep working.
bool Input::binding_held(int button) const {
  const ButtonBinding& b = button_bindings()[static_cast<size_t>(button)];
  if (!text_capture_) {
    for (std::string_view k : b.keys)
      if (int id = key_or(k); id >= 0 && keys_[static_cast<size_t>(id)].held) return true;
    if (b.mouse_button >= 0 && mouse_[b.mouse_button].held) return true;
  }
  for (GamepadButton g : b.gamepad)
    if (g != GamepadButton::Count && pads_[static_cast<int>(g)].held) return true;
  const VirtualButton* v = find_virtual(b.name);
  return v && v->state.held;
}

// Reports an edge of a single source, even while another source holds the same button;
// get_button_down and get_button_up filter that out.
bool Input::binding_edge(int button, bool down) const {
  const ButtonBinding& b = button_bindings()[static_cast<size_t>(button)];
  auto edge = [&](const ButtonState& s) { return down ? s.down(frame_) : s.up(frame_); };
  if (!text_capture_) {
    for (std::string_view k : b.keys)
      if (int id = key_or(k); id >= 0 && edge(keys_[static_cast<size_t>(id)])) return true;
    if (b.mouse_button >= 0 && edge(mouse_[b.mouse_button])) return true;
  }
  for (GamepadButton g : b.gamepad)
    if (g != GamepadButton::Count && edge(pads_[static_cast<int>(g)])) return true;
  const VirtualButton* v = find_virtual(b.name);
  return v && edge(v->state);
}

bool Input::get_button(std::string_view name) const {
  int i = find_button(name);
  if (i >= 0) return binding_held(i);
  // A name outside the binding table can still be an on-screen button; if it is neither, the
  // answer is false without a warning.
  const VirtualButton* v = find_virtual(name);
  return v && v->state.held;
}

bool Input::get_button_down(std::string_view name) const {
  int i = find_button(name);
  // With two keys on one button, the first held since frame 10 and the second pressed in frame 11,
  // there is an edge but button_prev_ is true, so no second press is reported.
  if (i >= 0) return binding_edge(i, true) && !button_prev_[static_cast<size_t>(i)];
  const VirtualButton* v = find_virtual(name);
  return v && v->state.down(frame_);
}

bool Input::get_button_up(std::string_view name) const {
  int i = find_button(name);
  // Letting go of one source is no release while another still holds the button. A release and new
  // press within one frame also reports nothing, as the button is held again.
  if (i >= 0) return binding_edge(i, false) && !binding_held(i);
  const VirtualButton* v = find_virtual(name);
  return v && v->state.up(frame_);
}

void Input::set_virtual_axis(std::string_view name, float value) {
  int i = find_axis(name);
  if (i < 0) {
    warn_unknown("axis", name);
    return;
  }
  // NaN would pass straight through the clamp in the axis queries and stay until the next call, so
  // non-finite values become 0.
  virtual_axes_[static_cast<size_t>(i)].held = std::isfinite(value) ? value : 0.0f;
}

void Input::add_virtual_axis_delta(std::string_view name, float amount) {
  int i = find_axis(name);
  if (i < 0) {
    warn_unknown("axis", name);
    return;
  }
  // Calls within one frame add up; one non-finite amount would spoil the whole sum, so it is
  // skipped.
  if (std::isfinite(amount)) virtual_axes_[static_cast<size_t>(i)].pending_delta += amount;
}

void Input::set_virtual_button(std::string_view name, bool held) {
  auto it = std::find_if(virtual_buttons_.begin(), virtual_buttons_.end(),
                         [&](const VirtualButton& v) { return v.name == name; });
  if (it == virtual_buttons_.end()) {
    // Releasing a button never pressed adds no entry.
    if (!held) return;
    virtual_buttons_.push_back(VirtualButton{std::string(name), {}});
    // push_back may move the storage, so the iterator is taken again.
    it = virtual_buttons_.end() - 1;
  }
  // Presses between frames count for the coming frame, as injected events do.
  uint64_t frame = world_.in_frame() ? frame_ : frame_ + 1;
  // Between frames, with frame_ at 10, the edge is stamped 11 and shows once the next frame has
  // begun; stamped 10, it would be missed.
  if (held)
    it->state.press(frame);
  else
    it->state.release(frame);
}

void Input::set_text_capture(bool on) {
  text_capture_ = on;
  // Without an event source only the flag changes, and the masking in the queries still works.
  if (sdl_) sdl_->set_text_input(on);
  if (on) set_cursor_locked(false);  // typing wants the pointer back
}

void Input::set_cursor_locked(bool locked) {
  // Beyond saving a call, this keeps a repeated unlock from clearing mouse_tracking_ and so losing
  // a real motion.
  if (locked == cursor_locked_) return;
  cursor_locked_ = locked;
  if (sdl_) sdl_->set_relative_mouse(locked);
  // Leaving relative mode the system may put the pointer somewhere else: the next
  // position is a new start, not a motion.
  if (!locked) mouse_tracking_ = false;
}

void Input::warn_unknown(std::string_view what, std::string_view name) const {
  // The kind is part of the key, so an axis and a key of the same name each get their own warning.
  // Queries run every frame, and without this list they would flood the log.
  std::string key = std::string(what) + ':' + std::string(name);
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  log_warning("input: unknown ", what, " name '", name, "'");
}

// Changes no state by itself; the event waits in queue_ until the next begin_frame applies it.
void Input::inject(const InputEvent& event) { queue_.push_back(event); }

// The name is resolved now, so an unknown one returns false and queues nothing.
bool Input::inject_key(std::string_view name, bool down) {
  auto k = key_from_name(name);
  if (!k) return false;
  InputEvent e;
  e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
  e.code = *k;
  inject(e);
  return true;
}

// The position matters: apply moves the pointer there before the button changes, and button 0 also
// starts or ends touch 0 at that point.
void Input::inject_mouse_button(int button, bool down, Vec2 position) {
  InputEvent e;
  e.type = down ? InputEventType::MouseDown : InputEventType::MouseUp;
  e.code = button;
  e.position = position;
  inject(e);
}

void Input::inject_mouse_move(Vec2 position) {
  InputEvent e;
  e.type = InputEventType::MouseMove;
  e.position = position;
  inject(e);
}

void Input::inject_wheel(float lines) {
  InputEvent e;
  e.type = InputEventType::Wheel;
  e.value = lines;
  inject(e);
}

// type must be one of the four touch types, since apply acts on it as given. Finger 0 is shared
// with the left mouse button.
void Input::inject_touch(InputEventType type, int finger_id, Vec2 position) {
  InputEvent e;
  e.type = type;
  e.code = finger_id;
  e.position = position;
  inject(e);
}

// The value is clamped to -1..1 when applied; the dead zone comes later, in gamepad_axis.
void Input::inject_gamepad_axis(GamepadAxis axis, float value) {
  InputEvent e;
  e.type = InputEventType::GamepadAxisMotion;
  e.code = static_cast<int>(axis);
  e.value = value;
  inject(e);
}

void Input::inject_gamepad_button(GamepadButton button, bool down) {
  InputEvent e;
  e.type = down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
  e.code = static_cast<int>(button);
  inject(e);
}

// Takes its place in the queue: after a loss, key, mouse, touch and text events are dropped until
// a gain is applied.
void Input::inject_focus(bool focused) {
  InputEvent e;
  e.type = focused ? InputEventType::FocusGained : InputEventType::FocusLost;
  inject(e);
}

void Input::inject_text(std::string_view utf8) {
  // Split into event-sized pieces without cutting a UTF-8 sequence.
  while (!utf8.empty()) {
    // One byte stays free for the terminating zero. If 7 bytes fit and the text is six ASCII
    // letters plus a two-byte character, the cut at 7 would split it, so the next line steps back
    // to 6 and the character goes into the next event.
    size_t n = std::min(utf8.size(), sizeof(InputEvent::text) - 1);
    while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    // Malformed text made of continuation bytes alone can walk n down to 0; without a forced cut,
    // the loop would never advance.
    if (n == 0) n = std::min(utf8.size(), sizeof(InputEvent::text) - 1);
    InputEvent e;
    e.type = InputEventType::Text;
    std::memcpy(e.text, utf8.data(), n);
    inject(e);
    utf8.remove_prefix(n);
  }
}

void Input::set_window_event_observer(std::function<void(const void*)> observer) {
  // An observer may be set before the first frame; begin_frame then finds this source and keeps
  // it, so the observer is not lost.
  if (!sdl_) sdl_ = std::make_unique<SdlEventSource>();
  sdl_->set_observer(std::move(observer));
}

}  // namespace engine::input
