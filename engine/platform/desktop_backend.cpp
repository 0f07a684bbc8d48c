#include "engine/platform/desktop_backend.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"

extern char** environ;

namespace engine::platform {

DesktopBackend::DesktopBackend(std::string opener) : opener_(std::move(opener)) { children_.reserve(4); }

DesktopBackend::~DesktopBackend() {
  // An opener hands the address to a browser and exits at once; whatever is still running
  // is left to init rather than blocking the shutdown.
  reap(false);
}

bool DesktopBackend::open_url(const std::string& url) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The scheme check lets through only addresses that start with a letter, so the one
  // argument can never pass for an option.
  std::string program = opener_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, opener_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    log_warning("platform: cannot start \"", opener_, "\": ", std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void DesktopBackend::vibrate() { log_debug("platform: this desktop has no vibration motor"); }

void DesktopBackend::poll() {
  if (!children_.empty()) reap(false);
}

void DesktopBackend::reap(bool block) {
  for (size_t i = children_.size(); i-- > 0;) {
    int status = 0;
    pid_t r = waitpid(children_[i], &status, block ? 0 : WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) continue;  // still running, or ask again next time
    if (r == children_[i]) {
      last_exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      if (last_exit_status_ != 0)
        log_debug("platform: \"", opener_, "\" ended with status ", last_exit_status_);
    }
    // Reaped, or no longer our child (ECHILD): forget it either way.
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace engine::platform
