/*
 * Queues named events in memory and writes them to an SQLite file in batches. append() only
 * touches pending_; flush() moves the whole queue into the two tables inside one transaction and
 * empties it after the commit. tail() and count() join stored rows with the queue, so readers see
 * an event as soon as it is appended. The constructor tries the given file, then a fresh file at
 * the same path, then a database in memory; if all of these fail the handle is null and the
 * methods work on the queue alone.
 */
#include "engine/prefs/event_log.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/log.h"

namespace engine::prefs {
namespace {

// Runs one or more statements separated by semicolons. On failure SQLite's message is copied into
// `error` before its buffer is freed; on success `error` is left as it was.
bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

// Renames the database to its own name plus ".damaged-" and the local time, and returns the new
// name, or an empty string when the main file could not be renamed.
std::string move_aside(const std::string& path) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string target = path + ".damaged-" + stamp;
  std::error_code ec;
  // A name already taken, as after two failures within one second, gets "-1", "-2" and so on, so
  // an earlier copy is not overwritten.
  for (int n = 1; std::filesystem::exists(target, ec); ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(path, target, ec);
  // SQLite finds the log and shared-memory files by the database's name, so they must move with
  // it; left behind, they would sit beside the fresh file and belong to the old one.
  for (const char* suffix : {"-wal", "-shm"}) {
    // A separate error code keeps trouble with these files from changing the result, which reports
    // on the main file.
    std::error_code ec2;
    if (std::filesystem::exists(path + suffix, ec2)) std::filesystem::rename(path + suffix, target + suffix, ec2);
  }
  return ec ? std::string() : target;
}

// Finalizes a one-off statement on every way out of a scope. When preparing fails `s` stays null,
// which callers test before stepping; finalizing null is harmless.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

}  // namespace

struct EventLog::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* insert_event = nullptr;
  sqlite3_stmt* insert_param = nullptr;
  ~Db() { close(); }
  // Statements go first, because sqlite3_close refuses a connection that still has unfinalized
  // ones. The pointers are nulled, so closing twice is harmless, and the constructor can open
  // again on the same Db.
  void close() {
    sqlite3_finalize(insert_event);
    sqlite3_finalize(insert_param);
    insert_event = insert_param = nullptr;
    if (handle) sqlite3_close(handle);
    handle = nullptr;
  }
};

EventLog::EventLog(const std::string& path) : path_(path), db_(std::make_unique<Db>()) {
  std::string error;
  if (open(path, error)) {
    persistent_ = path != ":memory:";
    return;
  }
  // open() may fail with a live handle; it must be released before the file is renamed and before
  // the next open() overwrites the pointer.
  db_->close();
  if (path != ":memory:") {
    const std::string aside = move_aside(path);
    if (!aside.empty())
      log_error("event log ", path, " is damaged (", error, "); moved it to ", aside, " and started a fresh log");
    else
      log_error("event log ", path, " cannot be used (", error, ")");
    std::string again;
    if (open(path, again)) {
      persistent_ = true;
      return;
    }
    db_->close();
    log_error("event log ", path, " cannot be created (", again, "); events are kept in memory for this run");
  }
  // Last resort, and also the second try when ":memory:" itself was asked for. persistent_ stays
  // false here.
  std::string mem;
  if (!open(":memory:", mem)) db_->close();
}

// Runs while db_ still exists, since members are destroyed after this body; what was appended
// after the last flush is written here.
EventLog::~EventLog() { flush(); }

// Connects, verifies, creates the tables and prepares the inserts, in that order. On failure the
// handle and any statement made so far stay in db_, and the caller must close it.
bool EventLog::open(const std::string& path, std::string& error) {
  if (sqlite3_open_v2(path.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, to carry the message; it is null
    // only when memory ran out.
    error = db_->handle ? sqlite3_errmsg(db_->handle) : "cannot open";
    return false;
  }
  // Waits up to 2000 ms for a lock held by another connection before a call reports busy.
  sqlite3_busy_timeout(db_->handle, 2000);
  if (!exec(db_->handle, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error)) return false;
  // quick_check answers "ok" on a sound file; anything else is damage.
  {
    Statement check(db_->handle, "PRAGMA quick_check");
    if (!check.s || sqlite3_step(check.s) != SQLITE_ROW) {
      error = sqlite3_errmsg(db_->handle);
      return false;
    }
    const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
    if (!answer || std::string_view(answer) != "ok") {
      error = answer ? answer : "integrity check failed";
      return false;
    }
  }
  if (!exec(db_->handle,
            "CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, time REAL NOT NULL, name TEXT NOT NULL);"
            "CREATE TABLE IF NOT EXISTS event_params(event INTEGER NOT NULL, position INTEGER NOT NULL,"
            " key TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY(event, position));",
            error))
    return false;
  // Prepared once and kept, so flush() need not parse the SQL again for each event.
  if (sqlite3_prepare_v2(db_->handle, "INSERT INTO events(time, name) VALUES(?, ?)", -1, &db_->insert_event,
                         nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_->handle, "INSERT INTO event_params(event, position, key, value) VALUES(?, ?, ?, ?)", -1,
                         &db_->insert_param, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_->handle);
    return false;
  }
  return true;
}

// No disk access, so it is cheap to call during a frame; the event's id stays 0 while it is in the
// queue.
void EventLog::append(std::string_view name, const std::vector<std::pair<std::string, int>>& params, double time) {
  LoggedEvent e;
  e.time = time;
  e.name = std::string(name);
  e.params = params;
  pending_.push_back(std::move(e));
}

bool EventLog::flush() {
  // Without a database the events simply stay queued, where tail() and count() still find them,
  // and the call reports success.
  if (pending_.empty() || !db_->handle) return true;
  std::string error;
  if (!exec(db_->handle, "BEGIN", error)) {
    log_warning("event log ", path_, ": cannot write (", error, ")");
    return false;
  }
  bool ok = true;
  for (const LoggedEvent& e : pending_) {
    sqlite3_stmt* s = db_->insert_event;
    // A statement that has been stepped must be reset before new values can be bound to it.
    sqlite3_reset(s);
    sqlite3_bind_double(s, 1, e.time);
    sqlite3_bind_text(s, 2, e.name.data(), static_cast<int>(e.name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) {
      ok = false;
      break;
    }
    // events.id is an INTEGER PRIMARY KEY, so it is the row id just assigned; it ties the
    // parameter rows to their event. It must be read right after the insert.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db_->handle);
    for (size_t i = 0; i < e.params.size() && ok; ++i) {
      sqlite3_stmt* p = db_->insert_param;
      sqlite3_reset(p);
      sqlite3_bind_int64(p, 1, id);
      // The index keeps the order of the parameters, and since the key is (event, position), one
      // event may hold the same parameter name twice.
      sqlite3_bind_int(p, 2, static_cast<int>(i));
      sqlite3_bind_text(p, 3, e.params[i].first.data(), static_cast<int>(e.params[i].first.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(p, 4, e.params[i].second);
      ok = sqlite3_step(p) == SQLITE_DONE;
    }
    if (!ok) break;
  }
  // The queue is emptied only once the commit has succeeded. Any earlier failure rolls the whole
  // batch back, so the next flush can write it again without doubling events.
  if (ok && exec(db_->handle, "COMMIT", error)) {
    pending_.clear();
    return true;
  }
  // A failed insert sets no message, unlike a failed COMMIT; it is fetched before ROLLBACK, which
  // would replace the connection's last error.
  if (error.empty()) error = sqlite3_errmsg(db_->handle);
  exec(db_->handle, "ROLLBACK", error);
  log_warning("event log ", path_, ": cannot write (", error, "); kept for the next try");
  return false;
}

size_t EventLog::count() const {
  size_t n = pending_.size();
  if (!db_->handle) return n;
  Statement s(db_->handle, "SELECT COUNT(*) FROM events");
  if (s.s && sqlite3_step(s.s) == SQLITE_ROW) n += static_cast<size_t>(sqlite3_column_int64(s.s, 0));
  return n;
}

std::vector<LoggedEvent> EventLog::tail(size_t n) const {
  std::vector<LoggedEvent> out;
  if (n == 0) return out;
  // Queued events are newer than any stored row, so they are taken first: with n = 5 and 2
  // pending, 3 come from the database.
  const size_t from_pending = std::min(n, pending_.size());
  const size_t from_db = n - from_pending;
  if (db_->handle && from_db > 0) {
    // The inner query picks the newest rows by descending id; the outer one turns them back to
    // oldest first.
    Statement s(db_->handle,
                "SELECT id, time, name FROM (SELECT id, time, name FROM events ORDER BY id DESC LIMIT ?) ORDER BY id");
    Statement p(db_->handle, "SELECT key, value FROM event_params WHERE event = ? ORDER BY position");
    if (s.s && p.s) {
      sqlite3_bind_int64(s.s, 1, static_cast<sqlite3_int64>(from_db));
      while (sqlite3_step(s.s) == SQLITE_ROW) {
        LoggedEvent e;
        e.id = sqlite3_column_int64(s.s, 0);
        e.time = sqlite3_column_double(s.s, 1);
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s.s, 2));
        e.name = name ? name : "";
        // The parameter query is reused for each event and must be rewound before the next id is
        // bound.
        sqlite3_reset(p.s);
        sqlite3_bind_int64(p.s, 1, e.id);
        while (sqlite3_step(p.s) == SQLITE_ROW) {
          const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(p.s, 0));
          e.params.emplace_back(key ? key : "", sqlite3_column_int(p.s, 1));
        }
        out.push_back(std::move(e));
      }
    }
  }
  out.insert(out.end(), pending_.end() - static_cast<std::ptrdiff_t>(from_pending), pending_.end());
  return out;
}

// Drops the queue as well as the stored rows. The ids carry no AUTOINCREMENT, so with the table
// empty the next event written gets id 1 again.
void EventLog::clear() {
  pending_.clear();
  if (!db_->handle) return;
  std::string error;
  if (!exec(db_->handle, "DELETE FROM event_params; DELETE FROM events;", error))
    log_warning("event log ", path_, ": cannot clear (", error, ")");
}

}  // namespace engine::prefs
