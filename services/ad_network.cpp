/*
 * Plays the part of an ad network inside the program: configured odds and delays decide how each
 * load ends, and a clock runs the shows. Requests never call the listener directly; post_to queues
 * an answer with its due time and frame, begin_frame picks out the due ones in a later frame, and
 * deliver updates the state before it calls the listener. The order needed is initialize, load,
 * then show, each after the previous answer has arrived. One full-screen show runs at a time, and
 * it uses up the load; banners are kept apart from it.
 */
#include "services/ad_network.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/net/reachability.h"
#include "engine/world.h"
#include "services/ad_network_view.h"

namespace services {
namespace {

// Length of the history of delivered callbacks; past 64 lines the oldest is dropped.
constexpr size_t kDeliveredKept = 64;
constexpr uint64_t kSeedSalt = 0xad5eed5eedULL;  // the network's own stream, apart from the game's

// Indexed by the numeric value of Callback with no range check, so the words must stay in the
// order of that enum and a new kind needs a new word.
const char* callback_word(int kind) {
  static constexpr const char* kWords[] = {"initialized",   "initialization failed", "loaded", "failed to load",
                                           "show failure",  "show start",            "click",  "show complete"};
  return kWords[kind];
}

}  // namespace

const char* completion_name(ShowCompletion state) { return state == ShowCompletion::Completed ? "completed" : "skipped"; }

AdNetwork::AdNetwork(engine::World& world) : world_(world), random_(kSeedSalt) {
  queue_.reserve(16);
  due_.reserve(16);
}

AdNetwork::~AdNetwork() = default;

void AdNetwork::configure(AdNetworkConfig config, uint64_t seed, AdMode mode, bool draw) {
  config_ = std::move(config);
  // Fill decisions repeat from run to run for the same seed and the same sequence of loads.
  random_.seed_with(seed ^ kSeedSalt);
  mode_ = mode;
  draw_ = draw;
}

double AdNetwork::now() const { return world_.time().realtime_since_startup; }

// A world without a reachability monitor counts as online.
bool AdNetwork::reachable() const {
  const auto* monitor = world_.find_service<engine::net::ReachabilityMonitor>();
  return !monitor || monitor->reachable();
}

void AdNetwork::set_metadata(const std::string& category, const std::string& key, const std::string& value) {
  metadata_[category][key] = value;
  engine::log_info("ad network: metadata ", category, ".", key, " = ", value);
}

// A missing category or key gives an empty string, which the caller can't tell from a stored empty
// value.
std::string AdNetwork::metadata(const std::string& category, const std::string& key) const {
  auto c = metadata_.find(category);
  if (c == metadata_.end()) return {};
  auto k = c->second.find(key);
  return k == c->second.end() ? std::string() : k->second;
}

// Once a start is under way or done, further calls change nothing, not even the listener. A start
// that fails for lack of a connection leaves both flags unset, so it can be tried again.
void AdNetwork::initialize(const std::string& game_id, bool test_mode, AdNetworkListener& listener) {
  if (initialized_ || initializing_) {
    engine::log_debug("ad network: initialize called again; ignored");
    return;
  }
  game_id_ = game_id;
  test_mode_ = test_mode;
  main_listener_ = engine::BehaviourRef(dynamic_cast<engine::Behaviour*>(&listener));
  if (!reachable()) {
    post(Callback::InitFailed, listener, {}, config_.init_seconds, "INTERNAL_ERROR", "no network connection");
    return;
  }
  // Stays set until the answer is delivered; loads asked for in the meantime fail as not
  // initialized.
  initializing_ = true;
  post(Callback::InitComplete, listener, {}, config_.init_seconds);
  engine::log_info("ad network: initializing game id \"", game_id, "\"", test_mode ? " in test mode" : "",
                   ", consent \"", metadata("gdpr", "consent"), "\"");
}

void AdNetwork::load(std::string_view placement, AdNetworkListener& listener) {
  request_load(placement, listener, false);
}

void AdNetwork::banner_load(std::string_view placement, AdNetworkListener& listener) {
  request_load(placement, listener, true);
}

// Decides the outcome at once but only posts it, so the caller hears of it in a later frame even
// when the delay is 0.
void AdNetwork::request_load(std::string_view placement, AdNetworkListener& listener, bool banner) {
  const std::string id(placement);
  if (!initialized_) {
    post(Callback::LoadFailed, listener, id, 0, "NOT_INITIALIZED", "the network is not initialized");
    return;
  }
  const PlacementConfig* p = config_.find(id);
  // A banner has to be loaded through banner_load and the other kinds through load; a mismatch
  // fails with the same code as an unknown placement, and only the message differs.
  if (!p || (p->kind == PlacementKind::Banner) != banner) {
    post(Callback::LoadFailed, listener, id, 0, "INVALID_ARGUMENT",
         p ? "wrong kind of placement for this call" : "no such placement");
    return;
  }
  // Creates the entry on the first valid request. The failures above return before this, so
  // unknown names leave no state behind.
  PlacementState& state = placements_[id];
  const double latency = latency_override_ ? *latency_override_ : p->load_seconds;
  // An ad already in hand is confirmed again after the usual delay, with no new draw that could
  // lose it.
  if (state.loaded) {
    post(Callback::Loaded, listener, id, latency);
    return;
  }
  if (state.loading) return;  // one load at a time; its answer goes to the first caller
  state.loading = true;
  if (!reachable()) {
    post(Callback::LoadFailed, listener, id, latency, "NETWORK_ERROR", "no network connection");
  } else if (fail_next_ > 0) {
    // One requested failure is used up per load that gets this far; a load made offline uses up
    // none.
    --fail_next_;
    post(Callback::LoadFailed, listener, id, latency, "INTERNAL_ERROR", "failure asked for");
  } else if (const float fill = fill_override_ ? *fill_override_ : p->fill_rate; random_.value() > fill || fill <= 0) {
    // With a fill rate of 0.8 a draw of 0.75 succeeds and 0.9 fails. The separate test for 0 is
    // needed because a draw of exactly 0 is not greater than a rate of 0.
    post(Callback::LoadFailed, listener, id, latency, "NO_FILL", "no ad to serve");
  } else {
    post(Callback::Loaded, listener, id, latency);
  }
}

// Each refusal is posted as a show failure. The checks run in order, so an ad asked for during
// another show reports that show even if it isn't loaded either.
void AdNetwork::show(std::string_view placement, AdNetworkListener& listener) {
  const std::string id(placement);
  const PlacementConfig* p = config_.find(id);
  auto it = placements_.find(id);
  if (!initialized_) {
    post(Callback::ShowFailure, listener, id, 0, "NOT_INITIALIZED", "the network is not initialized");
  } else if (show_) {
    post(Callback::ShowFailure, listener, id, 0, "ALREADY_SHOWING", "another ad is on screen");
  } else if (!p || p->kind == PlacementKind::Banner || it == placements_.end() || !it->second.loaded) {
    post(Callback::ShowFailure, listener, id, 0, "NOT_READY", "the placement is not loaded");
  } else {
    // A load pays for one show; the placement must be loaded again before the next.
    it->second.loaded = false;
    // The close time is capped at the length, so an ad of 15 seconds with a close time of 20 can
    // be closed at 15.
    show_ = Show{id, p->kind, p->length_seconds, std::min(p->close_after_seconds, p->length_seconds), now(),
                 engine::BehaviourRef(dynamic_cast<engine::Behaviour*>(&listener))};
    post(Callback::ShowStart, listener, id, 0);
    engine::log_info("ad network: showing ", id, " (", placement_kind_name(p->kind), ", ",
                     engine::format_float(p->length_seconds), " s)");
    if (draw_) {
      // The view is made on first need and shared by cards and banners. Its close action goes
      // through close(), which refuses while the ad may not yet be closed.
      if (!view_) view_ = std::make_unique<AdNetworkView>(world_, [this] { close(); });
      view_->show_card(id, p->kind);
    }
  }
}

// Sends no callback, even when it does nothing. The load is not used up, so a hidden banner can be
// shown again without a new one.
void AdNetwork::banner_show(std::string_view placement) {
  auto it = placements_.find(placement);
  if (!initialized_ || it == placements_.end() || !it->second.loaded) {
    engine::log_debug("ad network: banner ", placement, " is not loaded; not shown");
    return;
  }
  banner_visible_ = true;
  banner_placement_ = std::string(placement);
  if (draw_) {
    if (!view_) view_ = std::make_unique<AdNetworkView>(world_, [this] { close(); });
    view_->show_banner(banner_placement_, banner_position_ == BannerPosition::TopCenter);
  }
}

void AdNetwork::banner_hide() {
  banner_visible_ = false;
  if (view_) view_->hide_banner();
}

AdNetworkListener* AdNetwork::main_listener() const {
  engine::Behaviour* b = main_listener_.get();
  return b && !b->destroy_pending() ? dynamic_cast<AdNetworkListener*>(b) : nullptr;
}

bool AdNetwork::is_loaded(std::string_view placement) const {
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.loaded;
}

const std::string& AdNetwork::showing_placement() const {
  // Gives the returned reference something to point at when no ad is up. While one is, the
  // reference lasts only as long as that show.
  static const std::string kNone;
  return show_ ? show_->placement : kNone;
}

float AdNetwork::show_elapsed() const { return show_ ? static_cast<float>(now() - show_->started) : 0.0f; }

// The slack keeps rounding in the clock from holding the button back at the exact moment it is
// due.
bool AdNetwork::close_enabled() const { return show_ && show_elapsed() + engine::kTimeSlack >= show_->close_after; }

bool AdNetwork::close() {
  // For an ad of 15 seconds that can be closed after 5, a close at 3 is refused, at 7 counts as
  // skipped and at 15 as completed.
  if (!close_enabled()) return false;
  end_show(show_elapsed() + engine::kTimeSlack >= show_->length ? ShowCompletion::Completed : ShowCompletion::Skipped);
  return true;
}

// Unlike close(), this and skip() end the show at any moment and set the result themselves.
bool AdNetwork::finish() {
  if (!show_) return false;
  end_show(ShowCompletion::Completed);
  return true;
}

bool AdNetwork::skip() {
  if (!show_) return false;
  end_show(ShowCompletion::Skipped);
  return true;
}

bool AdNetwork::click() {
  if (!show_) return false;
  // A click is only reported; the ad stays up and its clock runs on.
  post_to(Callback::ShowClick, show_->listener, show_->placement, 0);
  return true;
}

void AdNetwork::end_show(ShowCompletion state) {
  // Needs a running show. It is moved out and cleared first, so the placement and listener outlive
  // it and a new show can be accepted before the completion is delivered.
  Show ended = std::move(*show_);
  show_.reset();
  if (view_) view_->hide_card();
  engine::log_info("ad network: show of ", ended.placement, " ended, ", completion_name(state));
  post_to(Callback::ShowComplete, ended.listener, ended.placement, 0, {}, {}, state);
}

void AdNetwork::post(Callback kind, AdNetworkListener& listener, std::string placement, double delay, std::string error,
                     std::string message, ShowCompletion state) {
  // Answers are held through a BehaviourRef, which notices when its target goes away, so a
  // listener has to be a behaviour as well.
  auto* behaviour = dynamic_cast<engine::Behaviour*>(&listener);
  if (!behaviour) {
    engine::log_warning("ad network: a listener that is not a behaviour gets no callbacks");
    return;
  }
  post_to(kind, engine::BehaviourRef(behaviour), std::move(placement), delay, std::move(error), std::move(message),
          state);
}

void AdNetwork::post_to(Callback kind, engine::BehaviourRef listener, std::string placement, double delay,
                        std::string error, std::string message, ShowCompletion state) {
  // The frame number holds even an answer with no delay until a later frame, so a caller never
  // gets its callback in the middle of its own request.
  queue_.push_back(Pending{kind, std::move(placement), std::move(error), std::move(message), state, listener,
                           now() + delay, world_.time().frame_count});
}

// Runs the show first, then the queue. A completion posted by the first step carries the current
// frame number and so waits for the next frame.
void AdNetwork::begin_frame(engine::World&) {
  if (show_) {
    if (mode_ == AdMode::Auto && show_elapsed() + engine::kTimeSlack >= show_->length) end_show(ShowCompletion::Completed);
    else if (view_) view_->update_countdown(show_->length - show_elapsed(), close_enabled());
  }
  if (queue_.empty()) return;
  const double t = now();
  const uint64_t frame = world_.time().frame_count;
  // Looks only at plain numbers, which a move leaves as they were, and at a time and frame read
  // once. Both passes over the queue therefore pick the same entries.
  auto is_due = [&](const Pending& p) { return p.after_frame < frame && p.due <= t + engine::kTimeSlack; };
  for (Pending& p : queue_)
    if (is_due(p)) due_.push_back(std::move(p));
  if (due_.empty()) return;
  // Moved-from entries are exactly the due ones; keep the rest in order.
  size_t keep = 0;
  // With A and C due in a queue A, B, C, D, B moves to slot 0 and D to slot 1, `keep` ends at 2
  // and the rest is cut off.
  for (size_t i = 0; i < queue_.size(); ++i) {
    if (is_due(queue_[i])) continue;
    if (keep != i) queue_[keep] = std::move(queue_[i]);  // never onto itself: a self-move empties a string
    ++keep;
  }
  queue_.resize(keep);
  // A callback may ask for more (a reload); those wait for their own time.
  for (const Pending& p : due_) deliver(p);
  // Callbacks add to queue_ and not to due_, so the loop above can't be upset by them. Clearing
  // keeps the storage for later frames.
  due_.clear();
}

void AdNetwork::deliver(const Pending& p) {
  // State changes whether or not anyone still listens.
  if (p.kind == Callback::InitComplete) {
    initializing_ = false;
    initialized_ = true;
  } else if (p.kind == Callback::Loaded || p.kind == Callback::LoadFailed) {
    // Looked up without creating, because failed loads of unknown placements arrive here too.
    auto it = placements_.find(p.placement);
    if (it != placements_.end()) {
      it->second.loading = false;
      if (p.kind == Callback::Loaded) it->second.loaded = true;
    }
  }
  std::string line = callback_word(static_cast<int>(p.kind));
  if (!p.placement.empty()) line += " " + p.placement;
  if (p.kind == Callback::ShowComplete) line += std::string(" ") + completion_name(p.state);
  if (!p.error.empty()) line += " [" + p.error + "] " + p.message;

  // A behaviour already marked for destruction is treated as gone, though the reference may still
  // find it.
  engine::Behaviour* b = p.listener.get();
  auto* listener = b && !b->destroy_pending() ? dynamic_cast<AdNetworkListener*>(b) : nullptr;
  if (!listener) line += " (listener gone)";
  // Recorded before the listener is called, and also when nobody is left to call, so the history
  // shows each answer that came due.
  delivered_.push_back(std::move(line));
  if (delivered_.size() > kDeliveredKept) delivered_.pop_front();
  if (!listener) return;
  switch (p.kind) {
    case Callback::InitComplete: listener->on_initialization_complete(); break;
    case Callback::InitFailed: listener->on_initialization_failed(p.error, p.message); break;
    case Callback::Loaded: listener->on_ad_loaded(p.placement); break;
    case Callback::LoadFailed: listener->on_ad_failed_to_load(p.placement, p.error, p.message); break;
    case Callback::ShowFailure: listener->on_show_failure(p.placement, p.error, p.message); break;
    case Callback::ShowStart: listener->on_show_start(p.placement); break;
    case Callback::ShowClick: listener->on_show_click(p.placement); break;
    case Callback::ShowComplete: listener->on_show_complete(p.placement, p.state); break;
  }
}

}  // namespace services
