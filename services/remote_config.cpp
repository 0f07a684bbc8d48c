/*
 * Keeps integer settings in one map and refreshes them from a file, a web address or nowhere.
 * fetch() either parks a finished outcome in ready_ or leaves a download in request_;
 * begin_frame() picks up whichever is there on a later frame and passes it to complete(), which
 * tells the subscribers. Both routes reach the map through merge(), which adds or overwrites keys
 * and never removes one.
 */
#include "services/remote_config.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/net/url.h"
#include "engine/net/web_client.h"
#include "engine/world.h"

namespace services {
namespace {

constexpr const char* kDefaultFile = "remote_config.json";

// Space, DEL, control characters and the bytes of non-ASCII letters all lie outside 0x21..0x7e, so
// such a key is skipped.
bool printable_key(std::string_view key) {
  if (key.empty() || key.size() > kRemoteConfigMaxKeyLength) return false;
  for (unsigned char c : key)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

}  // namespace

std::optional<std::map<std::string, int, std::less<>>> parse_remote_values(std::string_view text, std::string& error) {
  if (text.size() > kRemoteConfigCap) {
    error = "larger than " + std::to_string(kRemoteConfigCap) + " bytes";
    return std::nullopt;
  }
  // The last argument turns exceptions off: broken text gives a discarded value, which the next
  // test catches.
  const nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, int, std::less<>> out;
  // The limit counts accepted settings, so skipped members use up none of the 256 places.
  for (auto it = root.begin(); it != root.end() && out.size() < kRemoteConfigMaxKeys; ++it) {
    // 2.0, "2" and true are not integers here and are passed over without an error.
    if (!printable_key(it.key()) || !it->is_number_integer()) continue;
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) continue;
    out[it.key()] = static_cast<int>(v);
  }
  if (out.empty()) {
    error = "no integer setting in it";
    return std::nullopt;
  }
  return out;
}

RemoteConfig::RemoteConfig(engine::World& world) : world_(world) {}
RemoteConfig::~RemoteConfig() = default;

// A refused address leaves the old source in place. A new one counts from the next fetch(), not
// for one already running.
bool RemoteConfig::set_source(const std::string& source, std::string* why) {
  const std::string scheme = engine::net::url_scheme(source);
  if (!scheme.empty() && scheme != "http" && scheme != "https" && scheme != "file") {
    if (why) *why = "only http, https and file addresses, a path or none are accepted";
    return false;
  }
  source_ = source;
  return true;
}

uint64_t RemoteConfig::subscribe(engine::Behaviour& listener) {
  const uint64_t token = next_token_++;
  subscribers_.push_back({token, engine::BehaviourRef(&listener)});
  return token;
}

void RemoteConfig::unsubscribe(uint64_t token) {
  std::erase_if(subscribers_, [token](const Subscriber& s) { return s.token == token; });
}

std::optional<int> RemoteConfig::get_int(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void RemoteConfig::fetch() {
  if (fetching_) return;
  fetching_ = true;
  // A file or "none" has its outcome at once; the frame number makes begin_frame() hold it back
  // until a later frame.
  asked_frame_ = world_.time().frame_count;
  // Counts as a failed fetch, so the values stay and the subscribers are still told.
  if (source_ == "none") {
    ready_ = FetchOutcome{false, "no remote configuration (none)"};
    return;
  }
  const std::string scheme = engine::net::url_scheme(source_);
  if (scheme == "http" || scheme == "https" || scheme == "file") {
    engine::net::RequestOptions options;
    options.max_bytes = kRemoteConfigCap;
    options.timeout_seconds = 10.0f;
    request_ = world_.service<engine::net::WebClient>().get_text(source_, options);
    return;
  }
  const std::string path = source_.empty() ? engine::asset_path(kDefaultFile) : source_;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ready_ = FetchOutcome{false, path + ": cannot be read"};
    return;
  }
  // One byte over the cap, so a file that is too long fails the size check in
  // parse_remote_values() instead of being cut to fit.
  std::string text(kRemoteConfigCap + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  ready_ = merge(text, path);
}

FetchOutcome RemoteConfig::merge(const std::string& text, const std::string& where) {
  std::string error;
  auto values = parse_remote_values(text, error);
  if (!values) return {false, where + ": " + error};
  // With {A:1, B:2} held, an answer of {A:5} leaves {A:5, B:2}.
  for (auto& [k, v] : *values) values_[k] = v;
  return {true, {}};
}

void RemoteConfig::begin_frame(engine::World&) {
  if (!fetching_) return;
  if (request_) {
    if (!request_->is_done()) return;
    // Taken out of the member before complete() runs, because a handler may call fetch() and fill
    // request_ again.
    auto request = std::move(request_);
    request_.reset();
    if (request->succeeded()) complete(merge(request->text(), request->url()));
    else complete({false, request->url() + ": " + request->error()});
    return;
  }
  if (ready_ && world_.time().frame_count > asked_frame_) {
    FetchOutcome outcome = std::move(*ready_);
    ready_.reset();
    complete(std::move(outcome));
  }
}

void RemoteConfig::complete(FetchOutcome outcome) {
  // Cleared before the handlers run, or a fetch() made from one of them would return without doing
  // anything.
  fetching_ = false;
  ++completed_;
  if (!outcome.ok) engine::log_debug("remote configuration: fetch kept the last values (", outcome.error, ")");
  last_ = outcome;
  // A subscriber may unsubscribe (or subscribe) from its handler: walk a copy.
  const std::vector<Subscriber> now = subscribers_;
  for (const Subscriber& s : now) {
    engine::Behaviour* b = s.listener.get();
    if (auto* l = b && !b->destroy_pending() ? dynamic_cast<RemoteConfigListener*>(b) : nullptr)
      l->on_fetch_completed(last_);
  }
  // Entries whose behaviour is gone are dropped only here, so subscriber_count() can include them
  // until a fetch ends.
  std::erase_if(subscribers_, [](const Subscriber& s) { return !s.listener.get(); });
}

}  // namespace services
