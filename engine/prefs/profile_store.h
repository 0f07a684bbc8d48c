#pragma once
// The profile store: typed values under case-sensitive keys, kept in SQLite (WAL) under
// the data folder. Every write is durable when the call returns: a process killed right
// after a write keeps it. A damaged database is moved aside and a fresh one started.
// A write the store cannot keep returns false and changes nothing.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::prefs {

using PrefValue = std::variant<int, float, std::string>;

class ProfileStore {
 public:
  // Opens (or creates) the store at `path`; ":memory:" keeps it in memory. Never throws:
  // a file that cannot be used is moved aside (or, failing that, the store runs in memory)
  // with a clear log line.
  explicit ProfileStore(const std::string& path);
  ~ProfileStore();
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  // The store game code uses; set by the program at start-up.
  static ProfileStore* current();
  static void set_current(ProfileStore* store);

  bool has_key(std::string_view key) const;
  // False when the file could not be changed; the key (or every key) then stays.
  bool delete_key(std::string_view key);
  bool delete_all();

  // A key read with another type than it holds counts as absent.
  int get_int(std::string_view key, int fallback = 0) const;
  float get_float(std::string_view key, float fallback = 0.0f) const;
  std::string get_string(std::string_view key, const std::string& fallback = {}) const;
  std::optional<PrefValue> get(std::string_view key) const;

  // True once the value is stored (on disk for a persistent store). False when it could
  // not be written: the old value stays, last_error() says why. Keys and values may hold
  // any bytes, NUL included.
  bool set_int(std::string_view key, int value);
  bool set_float(std::string_view key, float value);
  bool set_string(std::string_view key, std::string_view value);

  // Several values stored together in one transaction: after the call, and after a crash
  // at any moment of it, either every value is stored or none is. True once all are
  // stored; false (nothing changed, last_error() says why) otherwise. A purchase writes
  // the balance and the goods this way so they never disagree.
  bool set_all(const std::vector<std::pair<std::string, PrefValue>>& values);

  // Every key, sorted.
  std::vector<std::pair<std::string, PrefValue>> entries() const;

  const std::string& path() const { return path_; }
  bool persistent() const { return persistent_; }  // false when running in memory
  bool writable() const { return writable_; }      // false when the file opened read-only
  const std::string& last_error() const { return last_error_; }

  // Called once with a line for the player the first time the store knows progress will
  // not be kept: it runs in memory or read-only, or a write failed. A listener set after
  // that moment is called at once.
  void set_warning_listener(std::function<void(const std::string&)> listener);
  const std::string& warning() const { return warning_; }  // empty while all is well

 private:
  struct Db;
  bool open(const std::string& path);
  bool load_rows();
  bool write(std::string_view key, const PrefValue& value);
  bool upsert(std::string_view key, const PrefValue& value);  // the row only, not the cache
  void remember(std::string_view key, const PrefValue& value);
  bool failed(const char* what, std::string_view key);
  void warn(const std::string& line);

  std::string path_;
  bool persistent_ = false;
  bool writable_ = true;
  std::string last_error_;
  std::string warning_;
  std::function<void(const std::string&)> listener_;
  std::unique_ptr<Db> db_;
  std::map<std::string, PrefValue, std::less<>> cache_;  // mirror of the table: reads never touch the disk
};

}  // namespace engine::prefs
