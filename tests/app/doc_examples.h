#pragma once
// Console examples in the notes: fenced code blocks whose info string is "console". Each
// is an --exec script; a first line "# ravelin ARGS" gives the program's command line.
#include <string>
#include <vector>

namespace test {

struct DocExample {
  int line = 0;                   // of the opening fence, counted from 1
  std::vector<std::string> args;  // from "# ravelin ARGS", without the program name
  std::string script;             // the block's lines, each ending in a newline
};

std::vector<DocExample> console_examples(const std::string& markdown);

}  // namespace test
