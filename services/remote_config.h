#pragma once
// Our remote configuration: integer settings by key, fetched from a JSON object in a file
// (the default lies in the assets), from an http(s) or file address through the engine's
// web client, or from nowhere ("none"). A fetch completes on a later frame and tells every
// subscriber; a failed or empty fetch keeps the last good values, so a known setting is
// never reset by a failure. Subscribers are behaviours held by handle.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/net/web_request.h"
#include "engine/system.h"

namespace engine {
class World;
class Behaviour;
}  // namespace engine

namespace services {

struct FetchOutcome {
  bool ok = false;      // new values arrived
  std::string error;    // why not, when not
};

class RemoteConfigListener {
 public:
  virtual ~RemoteConfigListener() = default;
  virtual void on_fetch_completed(const FetchOutcome& outcome) = 0;
};

inline constexpr size_t kRemoteConfigCap = 64 * 1024;
inline constexpr size_t kRemoteConfigMaxKeys = 256;
inline constexpr size_t kRemoteConfigMaxKeyLength = 64;

// Integer members of a JSON object; other members are skipped. Nothing (and `error`) for
// text that is not an object, or an object with no integer in it.
std::optional<std::map<std::string, int, std::less<>>> parse_remote_values(std::string_view text, std::string& error);

class RemoteConfig final : public engine::System {
 public:
  explicit RemoteConfig(engine::World& world);
  ~RemoteConfig() override;
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  // "" (the default file), "none", a path, or an http, https or file address. False, with
  // the reason, for any other address.
  bool set_source(const std::string& source, std::string* why = nullptr);
  const std::string& source() const { return source_; }

  // A behaviour that implements RemoteConfigListener. Returns a token for unsubscribe.
  uint64_t subscribe(engine::Behaviour& listener);
  void unsubscribe(uint64_t token);
  size_t subscriber_count() const { return subscribers_.size(); }

  // Starts a fetch unless one is running; its end reaches every subscriber.
  void fetch();
  bool fetching() const { return fetching_; }
  uint64_t fetches_completed() const { return completed_; }
  const FetchOutcome& last_outcome() const { return last_; }

  std::optional<int> get_int(std::string_view key) const;
  int get_int(std::string_view key, int fallback) const { return get_int(key).value_or(fallback); }
  const std::map<std::string, int, std::less<>>& values() const { return values_; }

  int order() const override { return -890; }
  void begin_frame(engine::World& world) override;

 private:
  void complete(FetchOutcome outcome);
  // Parses an answer into the values; a bad one changes nothing.
  FetchOutcome merge(const std::string& text, const std::string& where);

  engine::World& world_;
  std::string source_;
  struct Subscriber {
    uint64_t token;
    engine::BehaviourRef listener;
  };
  std::vector<Subscriber> subscribers_;
  uint64_t next_token_ = 1;
  bool fetching_ = false;
  std::optional<FetchOutcome> ready_;  // a file read finishes at the next frame
  uint64_t asked_frame_ = 0;
  engine::net::WebRequestPtr request_;
  uint64_t completed_ = 0;
  FetchOutcome last_;
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace services
