#pragma once
// A log of named events with integer parameters, kept in SQLite (WAL) under the data
// folder: what the analytics service records, readable after a run. Appends wait in
// memory until flush(), which writes them in one transaction (once a frame). A damaged
// file is moved aside and a fresh log started, as the profile store does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::prefs {

struct LoggedEvent {
  int64_t id = 0;  // 1, 2, ... in the order of recording; 0 while not yet written
  double time = 0;  // seconds since the Unix epoch
  std::string name;
  std::vector<std::pair<std::string, int>> params;
};

class EventLog {
 public:
  // ":memory:" keeps the log in memory. Never throws.
  explicit EventLog(const std::string& path);
  ~EventLog();  // flushes
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void append(std::string_view name, const std::vector<std::pair<std::string, int>>& params, double time);
  // Writes what was appended since the last flush in one transaction; false when the
  // write failed (the events are then kept for the next flush).
  bool flush();
  size_t pending() const { return pending_.size(); }

  // The newest `n` events, oldest first, unwritten ones included.
  std::vector<LoggedEvent> tail(size_t n) const;
  size_t count() const;
  void clear();

  const std::string& path() const { return path_; }
  bool persistent() const { return persistent_; }

 private:
  struct Db;
  bool open(const std::string& path, std::string& error);
  std::string path_;
  bool persistent_ = false;
  std::unique_ptr<Db> db_;
  std::vector<LoggedEvent> pending_;
};

}  // namespace engine::prefs
