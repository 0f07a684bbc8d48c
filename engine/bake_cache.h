#pragma once
// Pictures and sounds the program makes in code, kept in a folder across runs (the program
// sets <data folder>/bakecache) so that start-up reads them instead of drawing them again.
// A file holds its input beside its bytes and a checksum of both; one that is damaged,
// truncated or made from other input (another build of the program included) is ignored
// and replaced. The program's build identity is part of every input, so a change of the
// drawing code can never bring back an old picture.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texture.h"

namespace engine {

class BakeCache {
 public:
  // The program's cache, keyed by this build of the program.
  static BakeCache& instance();
  // A cache whose files belong to `identity` (tests).
  explicit BakeCache(std::string identity);

  void set_folder(std::string folder);  // empty: nothing is kept, everything is made
  std::string folder() const;
  const std::string& identity() const { return identity_; }

  // The bytes stored under `name` from exactly `input`; nothing when there are none.
  std::optional<std::vector<uint8_t>> find(std::string_view name, std::string_view input) const;
  // Written whole or not at all: a run killed meanwhile leaves no torn file.
  void store(std::string_view name, std::string_view input, std::span<const uint8_t> bytes) const;

  // The picture stored under `name` from `input`, else made by `make` and stored.
  Image image(std::string_view name, std::string_view input, const std::function<Image()>& make) const;

  // The file that holds `name`.
  std::string path_for(std::string_view name) const;

 private:
  std::string identity_;
  mutable std::mutex mutex_;
  std::string folder_;
};

// The GNU build id of the running program in hex; empty when it was linked without one.
std::string program_build_id();

}  // namespace engine
