/*
 * Drains the SDL event queue and rewrites what the game cares about as InputEvent values with its
 * own codes and bottom-left pixel positions. Keys go from SDL keycode to name to KeyCode, while
 * fingers, mouse and triggers pass through state kept in Impl so that later events agree with
 * earlier ones. Constructing the source calls no SDL function; the first poll starts controller
 * support, and the destructor gives it back. Events with no counterpart here are dropped, though
 * an observer still sees them raw.
 */
#include "engine/input/sdl_event_source.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "engine/input/key_codes.h"
#include "engine/log.h"

namespace engine::input {
namespace {

// Each name must be spelled exactly as in the key code table, otherwise key_from_name finds
// nothing and poll drops the key. An unmapped key gives an empty view. The views point at string
// literals, so they stay valid for the whole run.
std::string_view sdl_key_name(SDL_Keycode k) {
  // SDL gives the letters consecutive keycodes, so the distance from SDLK_a is the index: SDLK_c
  // is 2 past it and gives "c". The digit, function key and keypad ranges below work the same way.
  if (k >= SDLK_a && k <= SDLK_z) {
    static const char* letters[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
                                    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};
    return letters[k - SDLK_a];
  }
  if (k >= SDLK_0 && k <= SDLK_9) {
    static const char* digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return digits[k - SDLK_0];
  }
  if (k >= SDLK_F1 && k <= SDLK_F12) {
    static const char* fkeys[] = {"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
    return fkeys[k - SDLK_F1];
  }
  // In SDL's order keypad 0 comes after keypad 9, so it sits outside this range and is handled in
  // the switch.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
    static const char* pad[] = {"[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]"};
    return pad[k - SDLK_KP_1];
  }
  switch (k) {
    case SDLK_SPACE: return "space";
    case SDLK_RETURN: return "return";
    case SDLK_ESCAPE: return "escape";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_TAB: return "tab";
    case SDLK_DELETE: return "delete";
    case SDLK_INSERT: return "insert";
    case SDLK_HOME: return "home";
    case SDLK_END: return "end";
    case SDLK_PAGEUP: return "page up";
    case SDLK_PAGEDOWN: return "page down";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_LSHIFT: return "left shift";
    case SDLK_RSHIFT: return "right shift";
    case SDLK_LCTRL: return "left ctrl";
    case SDLK_RCTRL: return "right ctrl";
    case SDLK_LALT: return "left alt";
    case SDLK_RALT: return "right alt";
    case SDLK_LGUI: return "left cmd";
    case SDLK_RGUI: return "right cmd";
    case SDLK_CAPSLOCK: return "caps lock";
    case SDLK_PAUSE: return "pause";
    case SDLK_PRINTSCREEN: return "print screen";
    case SDLK_NUMLOCKCLEAR: return "numlock";
    case SDLK_SCROLLLOCK: return "scroll lock";
    case SDLK_MENU: return "menu";
    case SDLK_BACKQUOTE: return "`";
    case SDLK_MINUS: return "-";
    case SDLK_EQUALS: return "=";
    case SDLK_LEFTBRACKET: return "[";
    case SDLK_RIGHTBRACKET: return "]";
    case SDLK_BACKSLASH: return "\\";
    case SDLK_SEMICOLON: return ";";
    case SDLK_QUOTE: return "'";
    case SDLK_COMMA: return ",";
    case SDLK_PERIOD: return ".";
    case SDLK_SLASH: return "/";
    case SDLK_KP_0: return "[0]";
    case SDLK_KP_PERIOD: return "[.]";
    case SDLK_KP_DIVIDE: return "[/]";
    case SDLK_KP_MULTIPLY: return "[*]";
    case SDLK_KP_MINUS: return "[-]";
    case SDLK_KP_PLUS: return "[+]";
    // Keypad enter stays distinct from "return"; the Submit binding lists both names.
    case SDLK_KP_ENTER: return "enter";
    case SDLK_KP_EQUALS: return "equals";
    default: return {};
  }
}

// SDL reports the triggers as axes, not buttons, so they have no case here; poll derives their
// button events from axis motion. Buttons without a counterpart give -1 and poll skips them.
int gamepad_button(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return static_cast<int>(GamepadButton::A);
    case SDL_CONTROLLER_BUTTON_B: return static_cast<int>(GamepadButton::B);
    case SDL_CONTROLLER_BUTTON_X: return static_cast<int>(GamepadButton::X);
    case SDL_CONTROLLER_BUTTON_Y: return static_cast<int>(GamepadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK: return static_cast<int>(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_START: return static_cast<int>(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return static_cast<int>(GamepadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return static_cast<int>(GamepadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return static_cast<int>(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return static_cast<int>(GamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return static_cast<int>(GamepadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return static_cast<int>(GamepadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return static_cast<int>(GamepadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return static_cast<int>(GamepadButton::DpadRight);
    default: return -1;
  }
}

int gamepad_axis(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return static_cast<int>(GamepadAxis::LeftX);
    case SDL_CONTROLLER_AXIS_LEFTY: return static_cast<int>(GamepadAxis::LeftY);
    case SDL_CONTROLLER_AXIS_RIGHTX: return static_cast<int>(GamepadAxis::RightX);
    case SDL_CONTROLLER_AXIS_RIGHTY: return static_cast<int>(GamepadAxis::RightY);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return static_cast<int>(GamepadAxis::LeftTrigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return static_cast<int>(GamepadAxis::RightTrigger);
    default: return -1;
  }
}

}  // namespace

// State that must outlive a single poll: open controllers, finger numbering, held buttons and the
// pointer. Keeping it in the source file also keeps SDL types out of the header.
struct SdlEventSource::Impl {
  bool controller_ready = false;
  // Owns one open handle for each instance id; a handle is closed when its pad is removed or in
  // the destructor.
  std::unordered_map<SDL_JoystickID, SDL_GameController*> pads;
  // SDL finger ids are arbitrary 64-bit values; the game sees small ids, lowest free first.
  std::vector<std::pair<SDL_FingerID, int>> fingers;
  // While true, finger id 0 is kept for the mouse and new touches start at 1.
  bool mouse_left_held = false;
  // Last reported button state of the left (0) and right (1) trigger, so that poll reports only
  // changes.
  bool trigger_held[2] = {false, false};
  bool relative = false;
  Vec2 pointer{0.0f};  // last position given out, in screen pixels from the bottom-left
  std::function<void(const void*)> observer;

  // Handles are closed first, while the controller subsystem that owns them is still running. The
  // subsystem is released only if poll managed to start it.
  ~Impl() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    if (controller_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // Returns the small id for an SDL finger, or -1 for an unknown one when create is false. With
  // ids 0 and 1 in use and 0 lifted, the next finger gets 0 again, while 1 keeps its number.
  int finger_slot(SDL_FingerID id, bool create) {
    for (auto& [sdl_id, small] : fingers)
      if (sdl_id == id) return small;
    if (!create) return -1;
    // The loop needs no upper bound: the list is finite, so some small number is always free.
    for (int small = 0;; ++small) {
      if (small == 0 && mouse_left_held) continue;  // the mouse is finger 0
      bool used = std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == small; });
      if (!used) {
        fingers.emplace_back(id, small);
        return small;
      }
    }
  }
  void drop_finger(SDL_FingerID id) {
    std::erase_if(fingers, [&](auto& f) { return f.first == id; });
  }
};

SdlEventSource::SdlEventSource() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
SdlEventSource::~SdlEventSource() = default;

bool SdlEventSource::video_ready() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool SdlEventSource::gamepad_connected() const { return !impl_->pads.empty(); }

// Replaces any earlier observer; passing an empty function turns observing off, since poll tests
// it before calling.
void SdlEventSource::set_observer(std::function<void(const void*)> observer) { impl_->observer = std::move(observer); }

// A request made before video is initialised is ignored, not remembered.
void SdlEventSource::set_text_input(bool on) {
  if (!video_ready()) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

// The flag also tells poll how to work out positions: from the window coordinates, or by moving
// the stored pointer. Repeating the current mode does nothing.
void SdlEventSource::set_relative_mouse(bool on) {
  if (impl_->relative == on) return;
  impl_->relative = on;
  if (video_ready() && SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) != 0)
    log_debug("input: relative mouse mode unavailable: ", SDL_GetError());
}

// Appends to out without clearing it, in the order SDL delivers the events. The screen size is in
// pixels and sets the range of the positions produced.
void SdlEventSource::poll(std::vector<InputEvent>& out, int screen_width, int screen_height) {
  if (!impl_->controller_ready) {
    impl_->controller_ready = true;
    // These two hints stop SDL from echoing a touch as a mouse event or a mouse press as a touch,
    // which would deliver one action twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      log_warning("input: game controllers unavailable: ", SDL_GetError());
      impl_->controller_ready = false;
    }
    SDL_StopTextInput();  // SDL starts with text input on; only the console wants it
  }
  const float w = static_cast<float>(screen_width);
  const float h = static_cast<float>(screen_height);
  // Window coordinates are in points; the screen is in pixels (they differ on high density).
  auto to_pixels = [&](Uint32 window_id, int x, int y) {
    // The screen size is the fallback when the window id is unknown, which makes the scale 1.
    int ww = screen_width, wh = screen_height;
    if (SDL_Window* win = SDL_GetWindowFromID(window_id)) SDL_GetWindowSize(win, &ww, &wh);
    float sx = ww > 0 ? w / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? h / static_cast<float>(wh) : 1.0f;
    // Scales first, then flips y, as SDL counts from the top. With an 800x600 window on a
    // 1600x1200 screen, point (10, 20) becomes (20, 1159), and the top row lands on 1199, the last
    // pixel row.
    return Vec2(static_cast<float>(x) * sx, h - 1.0f - static_cast<float>(y) * sy);
  };

  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    // The pointer refers to the local ev, which the next SDL_PollEvent overwrites, so an observer
    // must copy whatever it wants to keep.
    if (impl_->observer) impl_->observer(&ev);
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.type = InputEventType::Quit;
        out.push_back(e);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST || ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          e.type = ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? InputEventType::FocusLost : InputEventType::FocusGained;
          if (e.type == InputEventType::FocusLost) {
            // Forgotten fingers get no TouchUp of their own; FocusLost is the only notice. Their
            // later motion or lift events find no slot and are ignored.
            impl_->fingers.clear();
            impl_->mouse_left_held = false;
          }
          out.push_back(e);
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat of a held key is dropped, so one press gives one KeyDown.
        if (ev.key.repeat) break;
        // An unmapped key yields an empty name, which is not in the table, so the lookup gives
        // nullopt and the event is skipped.
        auto code = key_from_name(sdl_key_name(ev.key.keysym.sym));
        if (!code) break;
        e.type = ev.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.code = *code;
        out.push_back(e);
        break;
      }
      case SDL_TEXTINPUT:
        e.type = InputEventType::Text;
        // Makes the build fail if SDL's text buffer is larger than ours, as the copy below takes
        // all of it.
        static_assert(sizeof(e.text) >= sizeof(ev.text.text));
        std::memcpy(e.text, ev.text.text, sizeof(ev.text.text));
        e.text[sizeof(e.text) - 1] = 0;
        out.push_back(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // synthesised from a touch
        // Renumbers buttons to left 0, right 1, middle 2, the order the button bindings use; SDL
        // itself puts middle before right. Extra buttons become -1 and are dropped.
        int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
                : ev.button.button == SDL_BUTTON_MIDDLE                                     ? 2
                                                                                            : -1;
        if (b < 0) break;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
        e.code = b;
        // In relative mode the real cursor is held, so a click happens at the virtual pointer, not
        // at the window coordinates in the event.
        e.position = impl_->relative ? impl_->pointer : to_pixels(ev.button.windowID, ev.button.x, ev.button.y);
        impl_->pointer = e.position;
        if (b == 0) impl_->mouse_left_held = ev.type == SDL_MOUSEBUTTONDOWN;
        out.push_back(e);
        break;
      }
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
        e.type = InputEventType::MouseMove;
        if (impl_->relative) {
          // The same scale as absolute positions; y grows upward on screen.
          Vec2 scale(1.0f);
          if (SDL_Window* win = SDL_GetWindowFromID(ev.motion.windowID)) {
            // A missing window or a zero size leaves the scale at 1, which also avoids dividing by
            // zero.
            int ww = 0, wh = 0;
            SDL_GetWindowSize(win, &ww, &wh);
            if (ww > 0 && wh > 0) scale = Vec2(w / static_cast<float>(ww), h / static_cast<float>(wh));
          }
          // SDL's yrel grows downward, hence the minus. With the pointer at (100, 100) and a scale
          // of 2, a motion of (3, 5) gives (106, 90). The result is not clamped, so the virtual
          // pointer can leave the screen and keep producing movement.
          e.position = impl_->pointer + Vec2(static_cast<float>(ev.motion.xrel) * scale.x,
                                             -static_cast<float>(ev.motion.yrel) * scale.y);
        } else {
          e.position = to_pixels(ev.motion.windowID, ev.motion.x, ev.motion.y);
        }
        // Stored in absolute mode too, so that switching to relative mode carries on from the last
        // position without a jump.
        impl_->pointer = e.position;
        out.push_back(e);
        break;
      case SDL_MOUSEWHEEL:
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        e.type = InputEventType::Wheel;
        // SDL marks reversed scrolling as flipped; negating it gives the same sign for both
        // settings, so a flipped -2 becomes 2.
        e.value = static_cast<float>(ev.wheel.y) * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        out.push_back(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only a finger going down may claim a slot. Motion or lift from a finger that is not
        // tracked, for example after focus was lost, gives -1 and is skipped.
        int slot = impl_->finger_slot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
        if (slot < 0) break;
        e.type = ev.type == SDL_FINGERDOWN ? InputEventType::TouchDown
                 : ev.type == SDL_FINGERUP ? InputEventType::TouchUp
                                           : InputEventType::TouchMove;
        e.code = slot;
        // SDL gives touch positions as fractions of the window, with y from the top. On a
        // 1600x1200 screen, (0.25, 0.25) becomes (400, 900).
        float nx = std::clamp(ev.tfinger.x, 0.0f, 1.0f), ny = std::clamp(ev.tfinger.y, 0.0f, 1.0f);
        e.position = Vec2(nx * w, (1.0f - ny) * h);
        // The slot was read beforehand, so TouchUp still carries the right id while the number
        // becomes free for the next finger, even within this same poll.
        if (ev.type == SDL_FINGERUP) impl_->drop_finger(ev.tfinger.fingerId);
        out.push_back(e);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is a device index; for a removed one it is an instance id.
        // The map is therefore keyed by the instance id obtained from the open handle.
        if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
          SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
          if (impl_->pads.emplace(id, pad).second) {
            log_info("input: gamepad connected: ", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            e.type = InputEventType::GamepadConnected;
            out.push_back(e);
          } else {
            // The pad was already open. SDL counts opens per device, so this close only drops the
            // extra reference and the stored handle stays valid.
            SDL_GameControllerClose(pad);
          }
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = impl_->pads.find(ev.cdevice.which);
        if (it == impl_->pads.end()) break;
        SDL_GameControllerClose(it->second);
        impl_->pads.erase(it);
        // Disconnection is reported only when the last pad goes; removing one of two appends no
        // event.
        if (impl_->pads.empty()) {
          e.type = InputEventType::GamepadDisconnected;
          out.push_back(e);
        }
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        int a = gamepad_axis(ev.caxis.axis);
        if (a < 0) break;
        // The raw range is -32768 to 32767, so full negative would come out slightly below -1
        // without the clamp.
        float v = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
        e.type = InputEventType::GamepadAxisMotion;
        e.code = a;
        e.value = v;
        out.push_back(e);
        // Triggers double as buttons (fire, aim).
        if (a == static_cast<int>(GamepadAxis::LeftTrigger) || a == static_cast<int>(GamepadAxis::RightTrigger)) {
          int t = a == static_cast<int>(GamepadAxis::LeftTrigger) ? 0 : 1;
          // A trigger counts as pressed from raw value 16384 upward, just over half its travel.
          bool held = v > 0.5f;
          if (held != impl_->trigger_held[t]) {
            impl_->trigger_held[t] = held;
            // A second event is needed because e has already been appended as the axis motion; the
            // button event follows it.
            InputEvent b;
            b.type = held ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
            b.code = static_cast<int>(t == 0 ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger);
            out.push_back(b);
          }
        }
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        int b = gamepad_button(ev.cbutton.button);
        if (b < 0) break;
        e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
        e.code = b;
        out.push_back(e);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace engine::input
