#pragma once
// Asynchronous downloads of text and pictures: a world service. Requests go to one worker
// thread (libcurl, started on the first request); at the start of every frame the client
// moves finished results into their requests on the main thread.
//
//   auto request = world.service<engine::net::WebClient>().get_texture(url);
//   co_await engine::wait_for(request);
//   if (request->succeeded()) icons = engine::net::cut_grid(request->texture(), 4, 4);
//
// Only http, https and file addresses are fetched; redirects may lead only to http(s).
// While reachability is forced offline, web addresses fail at once and file:// still works.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/web_request.h"
#include "engine/system.h"

namespace engine {
class World;
}

namespace engine::net {

namespace detail {
class WebWorker;
}

class WebClient final : public System {
 public:
  explicit WebClient(World& world);
  ~WebClient() override;  // requests still running end as Aborted
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  WebRequestPtr get_text(std::string_view url, const RequestOptions& options = {});
  WebRequestPtr get_texture(std::string_view url, const RequestOptions& options = {});

  size_t in_flight() const { return pending_.size(); }
  void set_max_in_flight(size_t n) { max_in_flight_ = n; }

  // Moves finished results into their requests; every frame does this in begin_frame.
  void poll();
  // Blocks until a finished result waits for poll(), at most `max`. For tools and tests
  // that drive frames faster than the network answers.
  bool wait_for_results(std::chrono::milliseconds max);

  int order() const override { return -1000; }
  void begin_frame(World&) override { poll(); }

 private:
  WebRequestPtr make(std::string_view url, RequestKind kind, const RequestOptions& options);
  void deliver(detail::Transfer& t);

  World& world_;
  std::unique_ptr<detail::WebWorker> worker_;
  bool worker_failed_ = false;
  size_t max_in_flight_ = 256;
  std::vector<std::shared_ptr<detail::Transfer>> pending_;
  std::vector<std::shared_ptr<detail::Transfer>> finished_;
};

}  // namespace engine::net
