/*
 * Turns an address into a request object the caller holds at once, and fills it in later on the
 * thread that calls poll(). make() checks the address and the limits, pairs the request with a
 * Transfer, and either ends the request on the spot or passes the Transfer to the worker, which is
 * created on first need. pending_ holds a Transfer from submission until poll() has delivered it,
 * so it is both what the in-flight limit counts and what shutdown aborts.
 */
#include "engine/net/web_client.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/net/reachability.h"
#include "engine/net/transfer.h"
#include "engine/net/url.h"
#include "engine/net/web_worker.h"
#include "engine/world.h"

namespace engine::net {
namespace {

constexpr size_t kMaxUrlLength = 8192;

// Why an address cannot be fetched, or empty when it can.
std::string check_url(std::string_view url) {
  if (url.empty()) return "empty address";
  if (url.size() > kMaxUrlLength) return "address longer than " + std::to_string(kMaxUrlLength) + " characters";
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F)
      return "address contains a space or control character (percent-encode it)";
  std::string scheme = url_scheme(url);
  if (scheme != "http" && scheme != "https" && scheme != "file")
    return scheme.empty() ? "address has no scheme" : "scheme \"" + scheme + "\" is not fetched (http, https, file)";
  if (url.substr(scheme.size(), 3) != "://") return "address lacks \"//\" after the scheme";
  return {};
}

// Zero, negative and non-finite seconds take the fallback. The rest are capped at an hour before
// the cast, which keeps it in range: 2.5 gives 2500, 7200 gives 3600000.
long to_ms(float seconds, long fallback) {
  if (!std::isfinite(seconds) || seconds <= 0) return fallback;
  return static_cast<long>(std::min(seconds, 3600.0f) * 1000.0f + 0.5f);
}

// The last path segment, for naming textures in logs and tools.
std::string name_of(std::string_view url) {
  // The query goes first because it may hold slashes itself: "ui/icon.png?from=a/b" gives
  // "icon.png", not "b".
  url = url.substr(0, url.find_first_of("?#"));
  size_t slash = url.find_last_of('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

}  // namespace

WebClient::WebClient(World& world) : world_(world) {
  pending_.reserve(16);
  finished_.reserve(16);
}

WebClient::~WebClient() {
  worker_.reset();  // joins the thread; nothing touches the transfers after this
  // Results that finished but were not polled yet are still in pending_, so they end as Aborted
  // too.
  for (auto& t : pending_)
    if (auto request = t->request.lock()) request->finish(RequestResult::Aborted, "the web client shut down");
}

WebRequestPtr WebClient::get_text(std::string_view url, const RequestOptions& options) {
  return make(url, RequestKind::Text, options);
}

WebRequestPtr WebClient::get_texture(std::string_view url, const RequestOptions& options) {
  return make(url, RequestKind::Texture, options);
}

WebRequestPtr WebClient::make(std::string_view url, RequestKind kind, const RequestOptions& options) {
  auto t = std::make_shared<detail::Transfer>();
  t->url = std::string(url);
  t->kind = kind;
  t->max_bytes = options.max_bytes ? options.max_bytes : (kind == RequestKind::Text ? kDefaultTextCap : kDefaultPictureCap);
  t->timeout_ms = to_ms(options.timeout_seconds, 20000);
  // Connecting may not outlast the whole transfer: a 5 s timeout with the default 8 s for
  // connecting makes both 5000.
  t->connect_timeout_ms = std::min(t->timeout_ms, to_ms(options.connect_timeout_seconds, 8000));
  t->image_limits = options.image_limits;
  t->expected_format = options.expected_format;
  auto request = std::make_shared<WebRequest>(WebRequest::Token{}, t->url, kind, t);
  // The request holds the transfer, so this link back is weak; a strong one would keep both alive
  // after the caller let go.
  t->request = request;

  // A refused call still returns a request, already finished, and its transfer never enters
  // pending_.
  auto fail = [&](RequestResult result, std::string why) {
    log_debug("net: GET ", request->url().substr(0, 256), " not sent: ", why);
    request->finish(result, std::move(why));
    return request;
  };
  if (std::string why = check_url(url); !why.empty()) return fail(RequestResult::Refused, std::move(why));
  if (url_scheme(url) != "file")
    if (auto* reach = world_.find_service<ReachabilityMonitor>(); reach && reach->forced_offline())
      return fail(RequestResult::ConnectionError, "offline (forced)");
  if (pending_.size() >= max_in_flight_)
    return fail(RequestResult::Refused, "too many requests in flight (" + std::to_string(pending_.size()) + ")");
  if (worker_failed_) return fail(RequestResult::ConnectionError, "the download thread is not available");
  if (!worker_) {
    worker_ = std::make_unique<detail::WebWorker>();
    std::string why;
    if (!worker_->start(why)) {
      log_error("net: ", why);
      worker_.reset();
      // Remembered for the life of the client: later web and file requests fail at once instead of
      // trying to start the thread again.
      worker_failed_ = true;
      return fail(RequestResult::ConnectionError, why);
    }
  }
  pending_.push_back(t);
  worker_->submit(std::move(t));
  return request;
}

void WebClient::poll() {
  if (!worker_ || !worker_->has_finished()) return;
  worker_->take_finished(finished_);
  for (auto& t : finished_) {
    deliver(*t);
    auto it = std::find(pending_.begin(), pending_.end(), t);
    if (it != pending_.end()) pending_.erase(it);
  }
  finished_.clear();
}

void WebClient::deliver(detail::Transfer& t) {
  auto request = t.request.lock();
  if (!request) return;  // nobody waits any more
  request->status_ = t.status;
  request->downloaded_bytes_ = t.received.load(std::memory_order_relaxed);
  if (t.result == RequestResult::Success && t.kind == RequestKind::Texture && t.image)
    request->texture_ = std::make_shared<Texture>(std::move(*t.image), name_of(t.url));
  else
    request->text_ = std::move(t.body);
  if (t.result != RequestResult::Success)
    log_debug("net: GET ", t.url.substr(0, 256), " failed (", result_name(t.result), "): ", t.error);
  // Comes last, because a request that reports itself done must already have its text, texture and
  // status.
  request->finish(t.result, std::move(t.error));
}

bool WebClient::wait_for_results(std::chrono::milliseconds max) {
  if (!worker_) return false;
  return worker_->wait_finished(max);
}

}  // namespace engine::net
