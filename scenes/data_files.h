#pragma once
// Every data file the game reads, read once at start-up, so that a broken file stops the
// program before a window opens, with one message naming it, instead of failing later in
// the middle of play.
#include <string>

namespace scenes {

// The first fault ("FILE: what is wrong"), or empty when every file reads.
std::string load_data_files();

}  // namespace scenes
