/*
 * Starts a child program on three pipes and talks to it through the parent's ends. Text read
 * beyond the line asked for waits in out_buffer_, which the later reads of standard output hand
 * out first. Closing the child's input lets a program that reads to the end finish, and wait()
 * then collects its status once.
 */
#include "tests/app/process.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace test {

Process::Process(const std::vector<std::string>& argv) {
  int in[2], out[2], err[2];
  if (pipe(in) || pipe(out) || pipe(err)) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The child keeps only descriptors 0 to 2. With a copy of in[1] it would hold its own input open
  // and never see the end.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int rc = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends, or its reads would never reach the end of the output.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  // posix_spawn returns the error number itself, so rc is used and not errno.
  if (rc != 0) throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(rc));
}

Process::~Process() {
  // Comes before wait(), which could otherwise block on a program still waiting for input.
  close_stdin();
  if (out_ >= 0) close(out_);
  if (err_ >= 0) close(err_);
  if (pid_ > 0) wait();
}

void Process::write(const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // A pipe may accept only part of the text, so the loop goes on from there.
    ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void Process::close_stdin() {
  if (in_ >= 0) close(in_);
  // Makes a second call harmless; the destructor always makes one.
  in_ = -1;
}

std::string Process::read_line() {
  for (;;) {
    auto nl = out_buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = out_buffer_.substr(0, nl);
      // One read can bring several lines; the rest stays for the next call.
      out_buffer_.erase(0, nl + 1);
      return line;
    }
    char buf[4096];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) {
      std::string rest;
      // An unfinished last line is returned once, then "".
      rest.swap(out_buffer_);
      return rest;
    }
    out_buffer_.append(buf, static_cast<size_t>(n));
  }
}

static std::string drain(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  return s;
}

std::string Process::read_all_stdout() { return out_buffer_ + drain(out_); }
std::string Process::read_all_stderr() { return drain(err_); }

void Process::read_both(std::string& out, std::string& err) {
  out = out_buffer_;
  out_buffer_.clear();
  err.clear();
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open_streams = 2;
  while (open_streams > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // A hang-up sets revents without POLLIN; the read then returns 0 and ends the stream.
      if (fds[i].fd < 0 || !fds[i].revents) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else {
        fds[i].fd = -1;  // poll skips it from now on
        --open_streams;
      }
    }
  }
}

int Process::wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  // A later call returns -1 instead of waiting for a child already collected.
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

}  // namespace test
