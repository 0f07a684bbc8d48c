#pragma once
// Internal: the state one download shares between the main thread and the worker.
// Fields above the line are fixed before the transfer is queued; the worker writes the
// results and hands the transfer back through a locked queue, which orders the accesses.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/web_request.h"

namespace engine::net::detail {

struct Transfer {
  std::string url;
  RequestKind kind = RequestKind::Text;
  size_t max_bytes = 0;
  long timeout_ms = 0;
  long connect_timeout_ms = 0;
  ImageLimits image_limits;
  ImageFormat expected_format = ImageFormat::Unknown;

  // Live, either thread.
  std::atomic<bool> cancelled{false};
  std::atomic<uint64_t> received{0};
  std::atomic<uint64_t> expected{0};

  // Written by the worker before hand-over.
  RequestResult result = RequestResult::InProgress;
  long status = 0;
  std::string error;
  std::string body;
  std::optional<Image> image;

  // Main thread only.
  std::weak_ptr<WebRequest> request;
};

}  // namespace engine::net::detail
