/*
 * Stores generated bytes on disk, one file per cleaned-up name, and gives them back only while the
 * identity, name and input that made them still match. image() asks find() first; on a miss it
 * calls the maker and passes a well-formed result to store(). Reader and writer share full_input()
 * and checksum_of(), so a change to either turns existing files into misses. The folder is the one
 * member that changes after construction, and a mutex guards it; while it is empty, find() misses
 * and store() does nothing.
 */
#include "engine/bake_cache.h"

#include <link.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log.h"

namespace engine {
namespace {

// Compared as eight whole bytes, the final zero included, and also mixed into the checksum.
// Changing it makes find() reject files written before the change.
constexpr char kMagic[8] = {'R', 'V', 'B', 'A', 'K', 'E', '1', '\0'};
constexpr uint64_t kMaxInput = 1ull << 20;
constexpr uint64_t kMaxBytes = 256ull << 20;  // far above anything drawn or synthesised
constexpr int kMaxImageSide = 16384;

// Written and read as raw memory: 8 + 3 * 8 = 32 bytes without padding, in the machine's own byte
// order. The input follows it in the file, then the payload.
struct FileHeader {
  char magic[8];
  uint64_t input_bytes;
  uint64_t payload_bytes;
  uint64_t checksum;  // of the input and the payload
};

// FNV-1a over 8-byte words: a start-up reads megabytes through it, so a byte at a time is
// too slow, and it only has to catch damage, not an attacker.
uint64_t mix(uint64_t h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t w;
    // Copied rather than read through a cast pointer, since the data need not be aligned for a
    // 64-bit load.
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  // The tail goes in byte by byte: 11 bytes make one word step and three single steps.
  for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

uint64_t checksum_of(std::string_view input, std::span<const uint8_t> payload) {
  uint64_t h = mix(14695981039346656037ull, input.data(), input.size());
  h = mix(h, &kMagic, sizeof(kMagic));  // keeps input and payload from trading bytes
  return mix(h, payload.data(), payload.size());
}

// What the file's input section holds: who made it, under which name, from what.
std::string full_input(const std::string& identity, std::string_view name, std::string_view input) {
  std::string s;
  s.reserve(identity.size() + name.size() + input.size() + 2);
  s.append(identity).push_back('\0');
  s.append(name).push_back('\0');
  s.append(input);
  return s;
}

int collect_build_id(dl_phdr_info* info, size_t, void* out) {
  // The first object listed is the program itself.
  auto* id = static_cast<std::string*>(out);
  // Walks the notes in the program's loaded PT_NOTE segments. A program header gives a link-time
  // address, so dlpi_addr, the load offset, is added to reach it in memory.
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof(note));
      const unsigned char* name = p + sizeof(note);
      // Name and descriptor are each padded to 4 bytes while their sizes are stored unpadded: a
      // size of 5 takes up 8, a size of 4 takes up 4.
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
      if (next > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char hex[] = "0123456789abcdef";
        for (uint32_t k = 0; k < note.n_descsz; ++k) {
          id->push_back(hex[desc[k] >> 4]);
          id->push_back(hex[desc[k] & 15]);
        }
        // A non-zero result ends dl_iterate_phdr, so later objects, the shared libraries, are not
        // looked at. The same holds when no id was found, which leaves the string empty.
        return 1;
      }
      p = next;
    }
  }
  return 1;
}

}  // namespace

std::string program_build_id() {
  static const std::string id = [] {
    std::string s;
    dl_iterate_phdr(&collect_build_id, &s);
    return s;
  }();
  return id;
}

BakeCache& BakeCache::instance() {
  static BakeCache cache(program_build_id());
  return cache;
}

BakeCache::BakeCache(std::string identity) : identity_(std::move(identity)) {}

void BakeCache::set_folder(std::string folder) {
  std::lock_guard lock(mutex_);
  // Without an identity nothing read back could be trusted to match this program's code.
  if (identity_.empty() && !folder.empty()) {
    log_debug("bake cache: the program has no build id; pictures made in code are not kept");
    folder.clear();
  }
  folder_ = std::move(folder);
}

std::string BakeCache::folder() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

std::string BakeCache::path_for(std::string_view name) const {
  std::string file;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    // Slashes, spaces and the like become '_', so a name cannot reach into another folder:
    // "ui/knob 1" gives "ui_knob_1.bake". Names that differ only in such characters share a file,
    // but the full name inside it keeps find() from mixing them up.
    file.push_back(plain ? c : '_');
  }
  // An empty name becomes "_.bake", and ".x" becomes "_.x.bake".
  if (file.empty() || file[0] == '.') file.insert(file.begin(), '_');
  return folder() + "/" + file + ".bake";
}

std::optional<std::vector<uint8_t>> BakeCache::find(std::string_view name, std::string_view input) const {
  if (folder().empty()) return std::nullopt;
  const std::string path = path_for(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string expected = full_input(identity_, name, input);
  FileHeader h{};
  // The sizes come from the file and are not yet covered by any check, so they are capped before
  // they decide how much memory is allocated.
  if (!in.read(reinterpret_cast<char*>(&h), sizeof(h)) || std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0 ||
      h.input_bytes > kMaxInput || h.payload_bytes > kMaxBytes) {
    log_info("bake cache: ", path, " is not a cache file; making it again");
    return std::nullopt;
  }
  // A different length already proves a different input, so the file is passed over without a log
  // line or further reading.
  if (h.input_bytes != expected.size()) return std::nullopt;  // made by another build or from other input
  std::string stored(h.input_bytes, '\0');
  if (!in.read(stored.data(), static_cast<std::streamsize>(stored.size())) || stored != expected) return std::nullopt;
  std::vector<uint8_t> bytes(h.payload_bytes);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // peek() must hit the end of the file: extra bytes after the payload count as damage, just as
  // missing ones do.
  if (!in || in.peek() != std::char_traits<char>::eof() || checksum_of(stored, bytes) != h.checksum) {
    log_info("bake cache: ", path, " is damaged; making it again");
    return std::nullopt;
  }
  return bytes;
}

void BakeCache::store(std::string_view name, std::string_view input, std::span<const uint8_t> bytes) const {
  const std::string folder = this->folder();
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = path_for(name);
  // The bytes go to a side file first, and the rename puts it in place of any earlier file in one
  // step. The inner block ends before that, closing the stream and flushing its buffer.
  const std::string partial = path + ".partial";
  const std::string stored = full_input(identity_, name, input);
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof(kMagic));
  h.input_bytes = stored.size();
  h.payload_bytes = bytes.size();
  h.checksum = checksum_of(stored, bytes);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof(h));
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      log_debug("bake cache: cannot write ", partial);
      std::filesystem::remove(partial, ec);
      return;
    }
  }
  std::filesystem::rename(partial, path, ec);
  if (ec) {
    log_debug("bake cache: cannot write ", path, ": ", ec.message());
    std::filesystem::remove(partial, ec);
  }
}

// A picture is stored as its pixels followed by its width and height, so that reading it
// back hands the file's buffer to the image without another copy.
Image BakeCache::image(std::string_view name, std::string_view input, const std::function<Image()>& make) const {
  if (auto bytes = find(name, input)) {
    int32_t size[2];
    if (bytes->size() >= sizeof(size)) {
      std::memcpy(size, bytes->data() + bytes->size() - sizeof(size), sizeof(size));
      // Both sides must be in range and account for the length exactly: a 2 by 3 picture has 24
      // bytes of pixels plus 8 of size, 32 in all.
      if (size[0] > 0 && size[1] > 0 && size[0] <= kMaxImageSide && size[1] <= kMaxImageSide &&
          bytes->size() == sizeof(size) + static_cast<size_t>(size[0]) * static_cast<size_t>(size[1]) * 4) {
        bytes->resize(bytes->size() - sizeof(size));
        Image image;
        image.width = size[0];
        image.height = size[1];
        image.rgba = std::move(*bytes);
        return image;
      }
    }
    log_info("bake cache: ", path_for(name), " does not hold a picture; making it again");
  }
  Image image = make();
  // An empty, oversized or inconsistent picture still goes back to the caller but is not stored,
  // so the next request calls make again.
  if (image.empty() || image.width > kMaxImageSide || image.height > kMaxImageSide ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return image;  // nothing worth keeping
  std::vector<uint8_t> bytes(image.rgba.size() + 8);
  const int32_t size[2] = {image.width, image.height};
  std::memcpy(bytes.data(), image.rgba.data(), image.rgba.size());
  std::memcpy(bytes.data() + image.rgba.size(), size, sizeof(size));
  store(name, input, bytes);
  return image;
}

}  // namespace engine
