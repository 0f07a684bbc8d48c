#include "test_server.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace net_test {

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server cannot bind to 127.0.0.1");
  // The socket already listens: connections wait in the backlog until the loop accepts.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is ignored until the loop has started, so a quick test would never end.
  while (!server_->is_running()) std::this_thread::yield();
}

TestServer::~TestServer() {
  release();
  server_->stop();
  thread_.join();
}

std::string TestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestServer::block_until_released() {
  std::unique_lock lock(mutex_);
  cv_.wait(lock, [this] { return released_; });
}

void TestServer::release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  cv_.notify_all();
}

int closed_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    throw std::runtime_error("cannot reserve a loopback port");
  close(fd);  // bound but never listening: a connect is refused
  return ntohs(a.sin_port);
}

}  // namespace net_test
