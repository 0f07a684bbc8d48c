#pragma once
// A file mapped read-only into memory. Only the pages read are resident, and they are the
// system's file cache, shared with every other program reading the file: for large files
// of which little is read (a font, once its faces are baked). The file must not be cut
// short in place while mapped; replacing it (as package upgrades do) is safe.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

class MappedFile {
 public:
  // Nothing, with `error` saying why, for a file that cannot be opened or mapped, is
  // empty, or is larger than `max_bytes`.
  static std::optional<MappedFile> open(const std::string& path, size_t max_bytes, std::string& error);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::span<const uint8_t> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace engine
