/*
 * Maps a whole regular file for reading and gives the mapping a single owner. Type and size are
 * checked before mapping, and the descriptor is closed whether or not that succeeds. Moves hand
 * the mapping on, and its final holder unmaps it.
 */
#include "engine/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::optional<MappedFile> MappedFile::open(const std::string& path, size_t max_bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open the file (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return std::nullopt;
  }
  const auto size = static_cast<uint64_t>(st.st_size);
  // mmap rejects a zero length; the upper bound also guarantees that the size fits size_t in the
  // casts below.
  if (size == 0 || size > max_bytes) {
    ::close(fd);
    error = "size " + std::to_string(size) + " bytes is out of range";
    return std::nullopt;
  }
  void* p = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
  // Saved at once, because close may overwrite errno before the message is built.
  const int mmap_errno = errno;
  ::close(fd);  // the mapping keeps the file
  if (p == MAP_FAILED) {
    error = std::string("cannot map the file (") + std::strerror(mmap_errno) + ")";
    return std::nullopt;
  }
  return MappedFile(static_cast<const uint8_t*>(p), static_cast<size_t>(size));
}

// The source is left null and empty, so its destructor unmaps nothing.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  // Without this check a self-move would unmap the pages yet keep pointing at them.
  if (this != &other) {
    if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace engine
