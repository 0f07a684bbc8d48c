#pragma once
// The engine log: one line per message, to standard error and to a log file.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
 public:
  // Opens (appends to) the log file. An unwritable path is reported once on standard error.
  static void open_file(const std::string& path);
  static void close_file();
  static void set_level(LogLevel level);  // lines below this level are dropped
  static LogLevel level();
  static void set_stderr(bool on);        // tests silence standard error
  static void write(LogLevel level, std::string_view line);

  // Tests observe what was logged through a capture; captures nest.
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

   private:
    friend class Log;
    std::vector<std::string> lines_;
    Capture* previous_;
  };
};

namespace detail {
template <class... A>
std::string concat(const A&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}
}  // namespace detail

template <class... A>
void log_debug(const A&... parts) {
  if (Log::level() <= LogLevel::Debug) Log::write(LogLevel::Debug, detail::concat(parts...));
}
template <class... A>
void log_info(const A&... parts) {
  if (Log::level() <= LogLevel::Info) Log::write(LogLevel::Info, detail::concat(parts...));
}
template <class... A>
void log_warning(const A&... parts) {
  Log::write(LogLevel::Warning, detail::concat(parts...));
}
template <class... A>
void log_error(const A&... parts) {
  Log::write(LogLevel::Error, detail::concat(parts...));
}

}  // namespace engine
