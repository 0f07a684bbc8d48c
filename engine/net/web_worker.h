#pragma once
// Internal: the thread that runs every transfer of one WebClient through a libcurl multi
// handle, and decodes pictures before handing them back.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace engine::net::detail {

struct Transfer;

class WebWorker {
 public:
  WebWorker();
  ~WebWorker();  // aborts what is still running and joins the thread
  WebWorker(const WebWorker&) = delete;
  WebWorker& operator=(const WebWorker&) = delete;

  bool start(std::string& error);
  void submit(std::shared_ptr<Transfer> transfer);
  // Appends the finished transfers to `out`; allocates nothing when there are none.
  void take_finished(std::vector<std::shared_ptr<Transfer>>& out);
  bool has_finished() const;
  bool wait_finished(std::chrono::milliseconds max);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::net::detail
