#pragma once
// An HTTP server on 127.0.0.1 inside the test process, on a free port.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace net_test {

class TestServer {
 public:
  TestServer();
  ~TestServer();
  httplib::Server& http() { return *server_; }
  int port() const { return port_; }
  std::string url(const std::string& path) const;  // "http://127.0.0.1:<port>" + path

  // Handlers that must hang block here until release() (called by the destructor too).
  void block_until_released();
  void release();

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
};

// A loopback port with nobody listening.
int closed_port();

}  // namespace net_test
