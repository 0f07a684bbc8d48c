/*
 * Parses a data file's text and gives checked access to the fields of one JSON object, with each
 * fault thrown as std::runtime_error behind the name of its source or entry. A DataEntry only
 * refers to its JSON, so the parsed document must outlive it and the pointers and references it
 * returns.
 */
#include "engine/data_entry.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

nlohmann::json parse_data(const std::string& text, const std::string& source_name) {
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) throw std::runtime_error(source_name + ": is empty");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number beyond a double
    throw std::runtime_error(source_name + ": not valid JSON: " + error.what());
  }
}

DataEntry::DataEntry(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {}

void DataEntry::fail(const std::string& what) const { throw std::runtime_error(where_ + ": " + what); }

void DataEntry::only(std::initializer_list<std::string_view> known) const {
  // A value that is not an object passes here; required then reports its key as missing, since
  // find returns null.
  if (!object_.is_object()) return;
  for (const auto& item : object_.items()) {
    const std::string& key = item.key();
    if (!key.empty() && key[0] == '_') continue;
    if (std::find(known.begin(), known.end(), key) == known.end()) fail("unknown field \"" + key + "\"");
  }
}

bool DataEntry::has(const char* key) const { return object_.is_object() && object_.contains(key); }

const nlohmann::json* DataEntry::find(const char* key) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

const nlohmann::json& DataEntry::required(const char* key) const {
  const nlohmann::json* v = find(key);
  // fail does not return, so v is non-null below.
  if (!v) fail(std::string(key) + " is missing");
  return *v;
}

}  // namespace engine
