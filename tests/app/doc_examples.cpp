/*
 * Picks the console examples out of Markdown in one pass over its lines. The loop is either
 * outside a block, looking for an opening fence, or inside one, looking for the fence that closes
 * it. Blocks of other kinds are followed to their end as well, so that fences quoted inside them
 * are not taken for examples.
 */
#include "tests/app/doc_examples.h"

#include <sstream>

namespace test {
namespace {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// A fence: up to three spaces, then three or more backticks or tildes.
bool fence(const std::string& line, char& mark, size_t& length, std::string& info) {
  size_t i = 0;
  while (i < 3 && i < line.size() && line[i] == ' ') ++i;
  // After four spaces line[i] is still a space, so an indented line is no fence.
  if (i >= line.size() || (line[i] != '`' && line[i] != '~')) return false;
  mark = line[i];
  size_t start = i;
  while (i < line.size() && line[i] == mark) ++i;
  length = i - start;
  info = trim(line.substr(i));
  return length >= 3;
}

// Words split at spaces; double quotes group a word with spaces.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::string word;
  // any records that a word has begun, so "" gives an empty argument while a run of spaces gives
  // none.
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) out.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) out.push_back(word);
  return out;
}

}  // namespace

std::vector<DocExample> console_examples(const std::string& markdown) {
  std::vector<DocExample> examples;
  std::istringstream in(markdown);
  std::string line;
  int number = 0;
  bool inside = false, is_console = false, first = false;
  char open_mark = 0;
  size_t open_length = 0;
  while (std::getline(in, line)) {
    ++number;
    char mark;
    size_t length;
    std::string info;
    if (!inside) {
      if (!fence(line, mark, length, info)) continue;
      inside = true;
      open_mark = mark;
      open_length = length;
      // Only the first word counts: "console extra words" matches, "consoles" does not.
      is_console = info.substr(0, info.find_first_of(" \t")) == "console";
      first = true;
      if (is_console) examples.push_back(DocExample{number, {}, ""});
      continue;
    }
    // A closing fence carries no info and is at least as long as the opening one, so ``` leaves a
    // ```` block open.
    if (fence(line, mark, length, info) && mark == open_mark && length >= open_length && info.empty()) {
      inside = false;
      continue;
    }
    if (!is_console) continue;
    DocExample& e = examples.back();
    if (first) {
      std::string head = trim(line);
      // "# ravelin" is 9 characters; the space in the second test keeps "# ravelinx" out. The line
      // stays in the script too.
      if (head == "# ravelin" || head.rfind("# ravelin ", 0) == 0) e.args = words(head.substr(9));
    }
    first = false;
    e.script += line + "\n";
  }
  return examples;
}

}  // namespace test
