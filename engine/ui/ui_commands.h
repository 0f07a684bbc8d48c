#pragma once
// Console commands of the input and interface modules:
//   tap X Y                       finger 0 down at X, Y (pixels from the bottom-left) in one
//                                 frame, up in the next; runs both frames
//   touch down|move|up FINGER X Y an injected touch, processed at the next frame
//   key down|up NAME              an injected key ("w", space, "left shift", `)
//   click PATH                    presses an interface Button as a player would: prints 1
//                                 and runs its listeners when it is active and interactable,
//                                 else 0
//   axis NAME                     prints a named input axis
//   hit X Y                       prints the path of the topmost interface element under a
//                                 point, or none
namespace engine::console {
class Console;
}

namespace engine::ui {

void register_input_ui_commands(engine::console::Console& console);

}  // namespace engine::ui
