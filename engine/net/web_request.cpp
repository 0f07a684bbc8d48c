/*
 * The caller's side of one download. Until finish() is called it shares a Transfer with the
 * worker, reading its byte counters and raising its cancel flag; finish() then stores the outcome
 * and lets the Transfer go. The shared values used here are atomics read or set on their own, so
 * relaxed order is enough.
 */
#include "engine/net/web_request.h"

#include <algorithm>

#include "engine/net/transfer.h"

namespace engine::net {

const char* result_name(RequestResult result) {
  switch (result) {
    case RequestResult::InProgress: return "in progress";
    case RequestResult::Success: return "success";
    case RequestResult::ConnectionError: return "connection error";
    case RequestResult::Timeout: return "timeout";
    case RequestResult::HttpError: return "HTTP error";
    case RequestResult::TooLarge: return "too large";
    case RequestResult::BadContent: return "bad content";
    case RequestResult::Refused: return "refused";
    case RequestResult::Aborted: return "aborted";
  }
  return "unknown";
}

WebRequest::WebRequest(Token, std::string url, RequestKind kind, std::shared_ptr<detail::Transfer> transfer)
    : url_(std::move(url)), kind_(kind), transfer_(std::move(transfer)) {}

WebRequest::~WebRequest() {
  // Only raises a flag and does not wait, so dropping a request never blocks. After finish() there
  // is no transfer left to cancel.
  if (transfer_) transfer_->cancelled.store(true, std::memory_order_relaxed);
}

float WebRequest::progress() const {
  if (is_done()) return 1.0f;
  if (!transfer_) return 0.0f;
  uint64_t expected = transfer_->expected.load(std::memory_order_relaxed);
  // Zero means the size is not known, so progress stays at 0 and the division below is avoided.
  // With 50 of 200 bytes the result is 0.25, and with 200 of 200 it is 0.99.
  if (expected == 0) return 0.0f;
  uint64_t received = transfer_->received.load(std::memory_order_relaxed);
  // Held short of 1 until the result is in.
  return std::min(0.99f, static_cast<float>(static_cast<double>(received) / static_cast<double>(expected)));
}

void WebRequest::abort() {
  // The result is left alone, so is_done() stays false until the client delivers the transfer.
  // Calling this on a finished request does nothing.
  if (transfer_) transfer_->cancelled.store(true, std::memory_order_relaxed);
}

void WebRequest::finish(RequestResult result, std::string error) {
  result_ = result;
  error_ = std::move(error);
  transfer_.reset();
}

}  // namespace engine::net
