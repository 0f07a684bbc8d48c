#pragma once
// One object of a data file, read field by field. Every fault throws with the file and
// the entry in front ("assets/levels.json: missions[1]: waves is missing"), so a broken
// file is reported where it is broken. Keys starting with "_" are comments.
#include <exception>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The whole file's text as JSON; a syntax error throws "SOURCE: not valid JSON: ...", an
// empty text "SOURCE: is empty".
nlohmann::json parse_data(const std::string& text, const std::string& source_name);

// Runs a file's reader so that every fault leaves it as std::runtime_error naming the
// file: the reader's own messages already do; a slip into the JSON library's type errors
// or out of memory gets the name put in front.
template <class Read>
auto naming_faults(const std::string& source_name, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const std::runtime_error&) {
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(source_name + ": " + e.what());
  }
}

class DataEntry {
 public:
  DataEntry(const nlohmann::json& object, std::string where);

  const std::string& where() const { return where_; }
  [[noreturn]] void fail(const std::string& what) const;
  // Fails on a key that is not among `known`.
  void only(std::initializer_list<std::string_view> known) const;
  bool has(const char* key) const;
  const nlohmann::json* find(const char* key) const;  // null when absent
  const nlohmann::json& required(const char* key) const;

 protected:
  const nlohmann::json& object_;
  std::string where_;
};

}  // namespace engine
