/*
 * Filters each message by level and writes it to the innermost capture, standard error and the log
 * file. The sinks are process-wide state, and write holds one mutex across all three, so lines
 * from different threads do not mix.
 */
#include "engine/log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;  // web workers may log from their thread
FILE* g_file = nullptr;
LogLevel g_level = LogLevel::Info;
bool g_stderr = true;
// Innermost live capture; it alone receives lines, so outer ones miss what is logged meanwhile.
Log::Capture* g_capture = nullptr;

const char* level_name(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::open_file(const std::string& path) {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = std::fopen(path.c_str(), "a");
  // Prints directly because Log::write would lock g_mutex again, and std::mutex is not recursive.
  if (!g_file) std::fprintf(stderr, "[warning] cannot open log file %s; logging to standard error only\n", path.c_str());
}

void Log::close_file() {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

void Log::set_level(LogLevel level) { g_level = level; }
LogLevel Log::level() { return g_level; }
void Log::set_stderr(bool on) { g_stderr = on; }

void Log::write(LogLevel level, std::string_view line) {
  if (level < g_level) return;
  std::lock_guard lock(g_mutex);
  if (g_capture) g_capture->lines_.emplace_back(line);
  // A string_view need not end in a null, so the length is passed explicitly.
  if (g_stderr) std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(line.size()), line.data());
  if (g_file) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::fprintf(g_file, "%s [%s] %.*s\n", stamp, level_name(level), static_cast<int>(line.size()), line.data());
    // Flushing each line keeps it if the process crashes afterwards.
    std::fflush(g_file);
  }
}

Log::Capture::Capture() {
  std::lock_guard lock(g_mutex);
  previous_ = g_capture;
  g_capture = this;
}

// Captures form a stack through previous_, so they must be destroyed in reverse order of creation.
Log::Capture::~Capture() {
  std::lock_guard lock(g_mutex);
  g_capture = previous_;
}

bool Log::Capture::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
