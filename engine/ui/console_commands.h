#pragma once
// Everything the program wires into the console from the input and interface modules.
#include "engine/ui/console_overlay.h"
#include "engine/ui/ui_commands.h"
