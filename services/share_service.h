#pragma once
// Our share sheet: a title, a subject and a text handed to whatever the device shares
// with. Headless it is only recorded; in a window the text goes to the clipboard and a
// short "Copied to clipboard" notice shows.
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace services {

struct SharedText {
  std::string title, subject, text;
};

class ShareService {
 public:
  explicit ShareService(engine::World& world) : world_(world) {}

  void set_windowed(bool windowed) { windowed_ = windowed; }
  void share(const std::string& title, const std::string& subject, const std::string& text);

  const std::optional<SharedText>& last() const { return last_; }
  int count() const { return count_; }
  bool notice_visible() const;

 private:
  engine::World& world_;
  bool windowed_ = false;
  std::optional<SharedText> last_;
  int count_ = 0;
};

}  // namespace services
