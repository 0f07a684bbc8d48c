/*
 * Keeps a profile of typed key/value pairs in an SQLite table, with a full copy in cache_ that
 * answers all lookups. open() checks the file and fills the cache; from then on each change goes
 * to the database first and to the cache only when that succeeded, so a refused write leaves the
 * old value in view. The constructor falls back from the file to a fresh file and then to memory.
 * Failures pass through failed(), which records the cause and raises a single warning for the
 * listener.
 */
#include "engine/prefs/profile_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "engine/log.h"

namespace engine::prefs {
namespace {
// Not owned: the store registered here must be kept alive by its owner, and its destructor clears
// the pointer.
ProfileStore* g_current = nullptr;

// These numbers are stored in the kind column. upsert() writes PrefValue's index() there, so the
// order of its alternatives must match this list; reordering either would make existing files read
// wrongly.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
}  // namespace

struct ProfileStore::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;

  ~Db() { close(); }
  // Statements are finalized before the connection, which sqlite3_close would otherwise refuse to
  // close. Nulling the pointers makes a second call harmless, and open() relies on that when it
  // starts by closing.
  void close() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (handle) sqlite3_close(handle);
    handle = nullptr;
  }
};

ProfileStore* ProfileStore::current() { return g_current; }
void ProfileStore::set_current(ProfileStore* store) { g_current = store; }

// Accepts several statements in one string and stops at the first that fails. `error` is written
// only on failure.
static bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

// Moves a damaged database (and its WAL and shared-memory files) out of the way.
static std::string move_aside(const std::string& path) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string target = path + ".damaged-" + stamp;
  std::error_code ec;
  // Counts up until the name is free, so a second damaged file within the same second does not
  // replace the first.
  for (int n = 1; std::filesystem::exists(target, ec); ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(path, target, ec);
  // These files are found by the database's name and belong to the old contents, so they must not
  // stay beside the fresh file. Their errors are kept apart from `ec`, which decides the result.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec2;
    if (std::filesystem::exists(path + suffix, ec2)) std::filesystem::rename(path + suffix, target + suffix, ec2);
  }
  // An empty result means the main file is still in its place.
  return ec ? std::string() : target;
}

ProfileStore::ProfileStore(const std::string& path) : path_(path), db_(std::make_unique<Db>()) {
  if (path == ":memory:") {
    // A store asked to live in memory is not marked persistent and raises no warning, since its
    // loss is expected.
    open(path);
    return;
  }
  if (open(path)) {
    // A read-only file counts as persistent too; the warning tells the player that changes will
    // not stay.
    persistent_ = true;
    if (!writable_) warn("the profile file " + path + " is read-only: progress will not be kept");
    return;
  }
  // Copied because the next open() may overwrite last_error_.
  std::string reason = last_error_;
  std::string aside = move_aside(path);
  if (!aside.empty())
    log_error("profile store ", path, " is damaged (", reason, "); moved it to ", aside, " and started a fresh store");
  else
    log_error("profile store ", path, " cannot be used (", reason, ")");
  // Tried even when the file could not be moved; the second attempt then meets the same file and
  // may fail again.
  if (open(path)) {
    persistent_ = true;
    if (!writable_) warn("the profile file " + path + " is read-only: progress will not be kept");
    return;
  }
  reason = last_error_;
  log_error("profile store ", path, " cannot be created (", reason, "); keeping the profile in memory for this run");
  open(":memory:");
  // The cause worth reporting is why the file failed, not whatever the memory database left
  // behind.
  last_error_ = reason;
  warn("the profile cannot be stored at " + path + " (" + reason + "): progress will not be kept after this run");
}

ProfileStore::~ProfileStore() {
  // Another store may have been made current since, and it must stay registered.
  if (g_current == this) g_current = nullptr;
}

void ProfileStore::set_warning_listener(std::function<void(const std::string&)> listener) {
  listener_ = std::move(listener);
  // A warning raised in the constructor comes before any listener can be set, so it is replayed
  // here.
  if (listener_ && !warning_.empty()) listener_(warning_);
}

void ProfileStore::warn(const std::string& line) {
  if (!warning_.empty()) return;  // once: every later failure has the same consequence
  // warning_ is set before the listener is called, so a listener that causes another failed write
  // returns here instead of recursing.
  warning_ = line;
  log_warning("profile store: ", line);
  if (listener_) listener_(warning_);
}

// Common end of a refused change; returns false so callers can return its result. It reads the
// connection's latest error, so it must run before another SQLite call replaces that.
bool ProfileStore::failed(const char* what, std::string_view key) {
  last_error_ = !writable_ ? "the profile file is read-only" : db_->handle ? sqlite3_errmsg(db_->handle) : "no database";
  // The first refusal is an error; the ones after it (every default the boot scene
  // writes) would only repeat it.
  if (warning_.empty())
    log_error("profile store ", path_, ": cannot ", what, " '", key, "': ", last_error_);
  else
    log_debug("profile store ", path_, ": cannot ", what, " '", key, "': ", last_error_);
  // Must come after the test above: it fills warning_, which is what tells the first failure from
  // later ones.
  warn("the profile store cannot write to " + path_ + " (" + last_error_ + "): progress will not be kept");
  return false;
}

// Starts from nothing each time, so the constructor can call it again with another path. It
// connects, finds out whether writing is possible, sets up the table, checks the file, prepares
// the statements and loads the rows. On failure the connection is closed again and last_error_
// holds the reason.
bool ProfileStore::open(const std::string& path) {
  db_->close();
  cache_.clear();
  writable_ = true;
  // NOMUTEX leaves out SQLite's lock on the connection, so only one thread at a time may use a
  // store.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_->handle, flags, nullptr) != SQLITE_OK) {
    last_error_ = db_->handle ? sqlite3_errmsg(db_->handle) : "out of memory";
    db_->close();
    return false;
  }
  sqlite3* db = db_->handle;
  // Another process holding the lock is given 2000 ms before a call fails as busy.
  sqlite3_busy_timeout(db, 2000);
  // SQLite falls back to reading a file it may not write: the profile is shown, and every
  // write fails instead of seeming to work.
  writable_ = sqlite3_db_readonly(db, "main") != 1;
  // WAL with NORMAL sync: a commit is in the log before the call returns, so a killed
  // process loses nothing; only a power cut may drop the newest writes, never corrupt.
  if (writable_ && (!exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", last_error_) ||
                    !exec(db,
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                          "ival INTEGER, fval REAL, sval TEXT) WITHOUT ROWID;",
                          last_error_))) {
    db_->close();
    return false;
  }
  // A damaged file often opens fine and fails only on reading it: check it whole.
  sqlite3_stmt* check = nullptr;
  // Stays false unless the check yields a row reading "ok"; a statement that cannot be prepared or
  // stepped counts as damage too.
  bool healthy = false;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    const unsigned char* verdict = sqlite3_column_text(check, 0);
    healthy = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
  }
  // Read before the statement is finalized, while the connection still holds the error of the
  // check.
  if (!healthy) last_error_ = sqlite3_errmsg(db);
  sqlite3_finalize(check);
  if (!healthy) {
    // When the check runs but reports damage, no SQLite call has failed and the message reads "not
    // an error"; this puts a usable reason in its place.
    if (last_error_ == "not an error") last_error_ = "integrity check failed";
    db_->close();
    return false;
  }
  // A table of another shape (no unique key to update by) makes the file unusable.
  if (sqlite3_prepare_v2(db, "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?1, ?2, ?3, ?4, ?5) "
                             "ON CONFLICT(key) DO UPDATE SET kind=?2, ival=?3, fval=?4, sval=?5;",
                         -1, &db_->upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key=?1;", -1, &db_->remove, nullptr) != SQLITE_OK) {
    // A read-only file skipped the table creation above, so one that has no prefs table ends here
    // as well.
    last_error_ = sqlite3_errmsg(db);
    db_->close();
    return false;
  }
  if (!load_rows()) {
    db_->close();
    return false;
  }
  return true;
}

namespace {

// Copies a column by its length. SQLite returns a null pointer for an empty blob, so null or zero
// size gives an empty string.
std::string column_bytes(sqlite3_stmt* st, int column) {
  const void* bytes = sqlite3_column_blob(st, column);
  const int size = sqlite3_column_bytes(st, column);
  return bytes && size > 0 ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string();
}

// A row the game did not write (another tool, an older schema, a half-repaired file) is
// skipped rather than guessed at; empty when the row reads.
const char* unreadable(sqlite3_stmt* rows) {
  if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) return "a key that is not text";
  if (sqlite3_column_type(rows, 1) != SQLITE_INTEGER) return "a kind that is not a number";
  // Read as 64 bits so a huge number cannot wrap into a known kind: 4294967296 cut to 32 bits
  // would be 0, which is kInt.
  switch (sqlite3_column_int64(rows, 1)) {
    case kInt: {
      if (sqlite3_column_type(rows, 2) != SQLITE_INTEGER) return "an int without a whole number";
      const sqlite3_int64 v = sqlite3_column_int64(rows, 2);
      // Checked here so that the cast to int in load_rows keeps the value.
      if (v < INT32_MIN || v > INT32_MAX) return "an int out of range";
      return nullptr;
    }
    case kFloat: {
      const int type = sqlite3_column_type(rows, 3);
      // A whole number is accepted, since sqlite3_column_double converts it.
      return type == SQLITE_FLOAT || type == SQLITE_INTEGER ? nullptr : "a float without a number";
    }
    case kString: {
      const int type = sqlite3_column_type(rows, 4);
      return type == SQLITE_TEXT || type == SQLITE_BLOB ? nullptr : "a string without a text";
    }
    default: return "an unknown kind";
  }
}

}  // namespace

bool ProfileStore::load_rows() {
  sqlite3* db = db_->handle;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, ival, fval, sval FROM prefs;", -1, &rows, nullptr) != SQLITE_OK) {
    last_error_ = sqlite3_errmsg(db);
    return false;
  }
  int skipped = 0;
  const char* first_reason = nullptr;
  int rc;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    if (const char* reason = unreadable(rows)) {
      // The counter is still 0 only for the first bad row, so later ones do not replace its
      // reason.
      if (!skipped++) first_reason = reason;
      continue;
    }
    // Lengths, not terminators: keys and values may hold NUL bytes.
    std::string key = column_bytes(rows, 0);
    // unreadable() has already let through only the known kinds with fitting columns, so the
    // default case is kString.
    switch (sqlite3_column_int(rows, 1)) {
      case kInt: cache_[std::move(key)] = static_cast<int>(sqlite3_column_int64(rows, 2)); break;
      case kFloat: cache_[std::move(key)] = static_cast<float>(sqlite3_column_double(rows, 3)); break;
      default: cache_[std::move(key)] = column_bytes(rows, 4);
    }
  }
  sqlite3_finalize(rows);
  // The loop also ends when a read fails. That is treated as failure of the whole open, so half a
  // profile is not taken for a complete one.
  if (rc != SQLITE_DONE) {
    last_error_ = sqlite3_errmsg(db);
    return false;
  }
  if (skipped)
    log_warning("profile store ", path_, ": skipped ", skipped, skipped == 1 ? " unreadable row" : " unreadable rows",
                " (the first has ", first_reason, "); the rest of the profile is kept");
  return true;
}

// Inserts the row or replaces the one with the same key, without touching the cache; write() and
// set_all() do that afterwards, each at its own moment.
bool ProfileStore::upsert(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* st = db_->upsert;
  if (!st || !writable_) return failed("write", key);
  sqlite3_reset(st);
  // Only one value column is bound below, and the others must be NULL: without this, an int saved
  // after a string would carry the old text in sval.
  sqlite3_clear_bindings(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
  // Exactly one of these tests matches, the one for the kind just bound.
  if (auto* i = std::get_if<int>(&value)) sqlite3_bind_int64(st, 3, *i);
  if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(st, 4, *f);
  if (auto* s = std::get_if<std::string>(&value))
    sqlite3_bind_text(st, 5, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  const bool stored = sqlite3_step(st) == SQLITE_DONE;
  if (!stored) failed("write", key);  // while the statement still holds its error
  // Ends the statement's run, so that it does not stay active across a later COMMIT or ROLLBACK.
  sqlite3_reset(st);
  return stored;
}

// Looks up first, so a new key string is built only for a key not yet in the cache.
void ProfileStore::remember(std::string_view key, const PrefValue& value) {
  auto it = cache_.find(key);
  if (it != cache_.end())
    it->second = value;
  else
    cache_.emplace(std::string(key), value);
}

bool ProfileStore::write(std::string_view key, const PrefValue& value) {
  if (!upsert(key, value)) return false;
  remember(key, value);
  return true;
}

// Stores all pairs or none. An empty list succeeds even when the store is read-only.
bool ProfileStore::set_all(const std::vector<std::pair<std::string, PrefValue>>& values) {
  if (values.empty()) return true;
  const std::string_view first = values.front().first;
  if (!db_->handle || !writable_) return failed("write", first);
  std::string error;
  // IMMEDIATE takes the write lock at once, so a competing writer shows up here and not halfway
  // through the pairs.
  if (!exec(db_->handle, "BEGIN IMMEDIATE;", error)) {
    last_error_ = error;
    return failed("write", first);
  }
  for (const auto& [key, value] : values) {
    if (!upsert(key, value)) {
      const std::string cause = last_error_;
      // Undoes the pairs already written in this call; the cache has not been touched yet, so both
      // still agree.
      exec(db_->handle, "ROLLBACK;", error);
      last_error_ = cause;
      return false;
    }
  }
  if (!exec(db_->handle, "COMMIT;", error)) {
    exec(db_->handle, "ROLLBACK;", error);
    return failed("write", first);
  }
  // Only after the commit. If a key appears twice in the list, the later value wins here just as
  // it did in the table.
  for (const auto& [key, value] : values) remember(key, value);
  return true;
}

bool ProfileStore::has_key(std::string_view key) const { return cache_.find(key) != cache_.end(); }

bool ProfileStore::delete_key(std::string_view key) {
  auto it = cache_.find(key);
  // Deleting a key that is not there succeeds without asking the database, even in a read-only
  // store.
  if (it == cache_.end()) return true;
  sqlite3_stmt* st = db_->remove;
  if (!st || !writable_) return failed("delete", key);
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  const bool stored = sqlite3_step(st) == SQLITE_DONE;
  if (!stored) failed("delete", key);
  sqlite3_reset(st);
  // The entry stays in the cache, matching the row that is still in the file.
  if (!stored) return false;
  cache_.erase(it);
  return true;
}

bool ProfileStore::delete_all() {
  std::string error;
  // Removes rows that load_rows skipped as unreadable too. The "*" only fills the place of a key
  // in the log line.
  if (!db_->handle || !writable_ || !exec(db_->handle, "DELETE FROM prefs;", error)) return failed("clear", "*");
  cache_.clear();
  return true;
}

std::optional<PrefValue> ProfileStore::get(std::string_view key) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return it->second;
}

// No conversion between kinds: a key holding the float 2.0 gives the fallback here, not 2.
// get_float and get_string follow the same rule.
int ProfileStore::get_int(std::string_view key, int fallback) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return fallback;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : fallback;
}

float ProfileStore::get_float(std::string_view key, float fallback) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return fallback;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

std::string ProfileStore::get_string(std::string_view key, const std::string& fallback) const {
  auto it = cache_.find(key);
  if (it == cache_.end()) return fallback;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

bool ProfileStore::set_int(std::string_view key, int value) { return write(key, value); }
bool ProfileStore::set_float(std::string_view key, float value) { return write(key, value); }
// The text is copied into a string of its own, so the caller's buffer need not outlive the call.
bool ProfileStore::set_string(std::string_view key, std::string_view value) { return write(key, std::string(value)); }

std::vector<std::pair<std::string, PrefValue>> ProfileStore::entries() const {
  // Returns a copy, so the caller may change the store while walking through the list.
  return {cache_.begin(), cache_.end()};
}

}  // namespace engine::prefs
