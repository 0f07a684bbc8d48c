#pragma once
// Our ad network: initialize with a game id, test mode and consent metadata; load and
// show interstitial and rewarded placements; load, show, hide and place a banner. Every
// answer is a callback to a listener, delivered on the main thread on a later frame, and
// a listener is held by handle: one destroyed meanwhile gets nothing.
//
// Fill, load latency and show length come from the placements' data file; fill is drawn
// from the network's own generator, so a mission's random sequence never depends on ads.
// Latencies and shows run on real time and never touch the time scale: ads appear while
// a mission is frozen behind its start or pause panel.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/random.h"
#include "engine/system.h"
#include "services/ad_network_config.h"
#include "services/service_settings.h"

namespace engine {
class World;
class Behaviour;
}  // namespace engine

namespace services {

class AdNetworkView;

enum class ShowCompletion { Completed, Skipped };
const char* completion_name(ShowCompletion state);  // "completed", "skipped"

// Implemented by a behaviour; the network keeps only its handle.
class AdNetworkListener {
 public:
  virtual ~AdNetworkListener() = default;
  virtual void on_initialization_complete() {}
  virtual void on_initialization_failed(const std::string& /*error*/, const std::string& /*message*/) {}
  virtual void on_ad_loaded(const std::string& /*placement*/) {}
  virtual void on_ad_failed_to_load(const std::string& /*placement*/, const std::string& /*error*/,
                                    const std::string& /*message*/) {}
  virtual void on_show_failure(const std::string& /*placement*/, const std::string& /*error*/,
                               const std::string& /*message*/) {}
  virtual void on_show_start(const std::string& /*placement*/) {}
  virtual void on_show_click(const std::string& /*placement*/) {}
  virtual void on_show_complete(const std::string& /*placement*/, ShowCompletion /*state*/) {}
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdNetwork final : public engine::System {
 public:
  explicit AdNetwork(engine::World& world);
  ~AdNetwork() override;
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // Before initialize: the placements, the generator's seed, how shows end and whether
  // they are drawn.
  void configure(AdNetworkConfig config, uint64_t seed, AdMode mode, bool draw);
  const AdNetworkConfig& config() const { return config_; }
  AdMode mode() const { return mode_; }

  // The calls a game makes.
  void set_metadata(const std::string& category, const std::string& key, const std::string& value);
  std::string metadata(const std::string& category, const std::string& key) const;  // "" when unset
  void initialize(const std::string& game_id, bool test_mode, AdNetworkListener& listener);
  void load(std::string_view placement, AdNetworkListener& listener);
  void show(std::string_view placement, AdNetworkListener& listener);
  void banner_load(std::string_view placement, AdNetworkListener& listener);
  void banner_show(std::string_view placement);
  void banner_hide();
  void banner_set_position(BannerPosition position) { banner_position_ = position; }

  // The player's side of a show.
  bool close();   // CLOSE: false while no show runs or CLOSE is not enabled yet
  bool finish();  // ends the show now as completed
  bool skip();    // ends the show now as skipped
  bool click();   // the player taps the ad

  // State, for the console and tests.
  bool initialized() const { return initialized_; }
  bool started() const { return initialized_ || initializing_; }  // initialize was called and did not fail
  bool test_mode() const { return test_mode_; }
  const std::string& game_id() const { return game_id_; }
  bool is_loaded(std::string_view placement) const;
  bool showing() const { return show_.has_value(); }
  const std::string& showing_placement() const;
  float show_elapsed() const;
  bool close_enabled() const;
  bool banner_visible() const { return banner_visible_; }
  const std::string& banner_placement() const { return banner_placement_; }
  BannerPosition banner_position() const { return banner_position_; }
  size_t pending_callbacks() const { return queue_.size(); }
  // The listener given to initialize, while it lives (the console shows through it).
  AdNetworkListener* main_listener() const;

  // Driving it from the console: a fill rate and a latency for every placement instead of
  // the data file's, and failures of the next loads.
  void set_fill_override(std::optional<float> fill) { fill_override_ = fill; }
  void set_latency_override(std::optional<float> seconds) { latency_override_ = seconds; }
  std::optional<float> fill_override() const { return fill_override_; }
  std::optional<float> latency_override() const { return latency_override_; }
  void fail_next(int loads) { fail_next_ = loads < 0 ? 0 : loads; }
  int failing_next() const { return fail_next_; }

  // The callbacks delivered so far, newest last ("loaded Interstitial_Android").
  const std::deque<std::string>& delivered() const { return delivered_; }

  int order() const override { return -900; }
  void begin_frame(engine::World& world) override;

 private:
  enum class Callback { InitComplete, InitFailed, Loaded, LoadFailed, ShowFailure, ShowStart, ShowClick, ShowComplete };
  struct Pending {
    Callback kind;
    std::string placement, error, message;
    ShowCompletion state = ShowCompletion::Completed;
    engine::BehaviourRef listener;
    double due = 0;          // real time
    uint64_t after_frame = 0;  // never in the frame that asked
  };
  struct Show {
    std::string placement;
    PlacementKind kind;
    float length = 0, close_after = 0;
    double started = 0;
    engine::BehaviourRef listener;
  };
  struct PlacementState {
    bool loaded = false;
    bool loading = false;
  };

  void post(Callback kind, AdNetworkListener& listener, std::string placement, double delay, std::string error = {},
            std::string message = {}, ShowCompletion state = ShowCompletion::Completed);
  void post_to(Callback kind, engine::BehaviourRef listener, std::string placement, double delay,
               std::string error = {}, std::string message = {}, ShowCompletion state = ShowCompletion::Completed);
  void deliver(const Pending& p);
  void request_load(std::string_view placement, AdNetworkListener& listener, bool banner);
  void end_show(ShowCompletion state);
  bool reachable() const;
  double now() const;

  engine::World& world_;
  AdNetworkConfig config_;
  engine::Random random_;
  AdMode mode_ = AdMode::Auto;
  bool draw_ = false;
  bool initialized_ = false;
  bool initializing_ = false;
  bool test_mode_ = false;
  std::string game_id_;
  engine::BehaviourRef main_listener_;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> metadata_;
  std::map<std::string, PlacementState, std::less<>> placements_;
  std::optional<Show> show_;
  bool banner_visible_ = false;
  std::string banner_placement_;
  BannerPosition banner_position_ = BannerPosition::BottomCenter;
  std::optional<float> fill_override_, latency_override_;
  int fail_next_ = 0;
  std::vector<Pending> queue_;
  std::vector<Pending> due_;  // scratch for one frame's deliveries
  std::deque<std::string> delivered_;
  std::unique_ptr<AdNetworkView> view_;
};

}  // namespace services
