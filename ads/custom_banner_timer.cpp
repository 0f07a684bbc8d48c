#include "ads/custom_banner_timer.h"

#include "ads/ad_manager.h"
#include "ads/get_data_from_server.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/net/reachability.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace {
bool reachable(engine::World& w) { return w.service<engine::net::ReachabilityMonitor>().reachable(); }
}  // namespace

void custom_banner_timer::awake() {
  game_object().set_tag("custom_banner_timer");
  random_.seed_with(static_cast<uint64_t>(game_object().id().index) * 7919u + 1u);
}

void custom_banner_timer::load_campaign() {
  // Without the service object (ads off) there is nothing to promote and nothing is read.
  engine::GameObject* ads = world().find_with_tag(Get_Data_From_Server::kTag);
  if (!ads) return;
  games = ads::local_house_games();
  server_script = ads->get<Get_Data_From_Server>();
  own_page_ = ads::own_store_page(server_script.get());
  server_laid_ = false;
  lay_server_slots();
}

// The icon sheet may arrive after the banner is up: its slots join at the next rotation.
void custom_banner_timer::lay_server_slots() {
  Get_Data_From_Server* server = server_script.get();
  if (server_laid_ || !server || !server->NativeIconGot) return;
  ads::lay_server_games_over(games, *server);
  server_laid_ = true;
}

void custom_banner_timer::on_enable() {
  load_campaign();
  token_ = AdManager::On_Show_Custom_Banner.subscribe(*this, [this] { on_btn_banner(); });
  if (CanShowCustomBanner) on_btn_banner();
}

void custom_banner_timer::start() {
  if (server_script.get() && !reachable(world())) stop();  // ads off: the strip stays hidden, nothing asked
}

void custom_banner_timer::on_disable() {
  Called = false;
  AdManager::On_Show_Custom_Banner.unsubscribe(token_);
  token_ = 0;
}

void custom_banner_timer::stop() {
  Called = false;
  disable_all();
}

void custom_banner_timer::on_btn_banner() {
  // Without the service object (ads off) there is nothing to promote and nothing is asked.
  if (!server_script.get() || !reachable(world()) || !CanShowCustomBanner) {
    stop();
    return;
  }
  if (Called) return;
  Called = true;
  engine::log_debug("CallingDisabling   1");
  rotate();
}

void custom_banner_timer::rotate() {
  lay_server_slots();
  // Only slots with a game that is not this one, and another game than the one on show
  // while there is one; none such hides the banner.
  const auto eligible = [&](int i) {
    return games.game_images[i] && !games.games_links[i].empty() && games.games_links[i] != own_page_;
  };
  const int shown = rand;
  rand = ads::draw_eligible(random_, ads::kHouseGames, [&](int i) { return i != shown && eligible(i); });
  if (rand == 0) rand = ads::draw_eligible(random_, ads::kHouseGames, eligible);
  if (rand == 0) {
    stop();
    return;
  }
  if (engine::GameObject* strip = banner_obj.get()) strip->set_active(true);
  else if (world().service<engine::platform::Platform>().is_development_build())
    engine::log_error("Banner obj not assigned");
  if (auto* image = icon.get()) image->sprite = games.game_images[rand];
  if (auto* text = game_name.get()) text->set_text(games.game_names[rand]);
  next_in_ = kRotationSeconds;
}

void custom_banner_timer::update() {
  if (!Called) return;
  if (!server_laid_) {
    lay_server_slots();
    // The slot on show now holds the downloaded game: shown at once, the rotation's time kept.
    if (server_laid_ && rand >= 1 && games.game_images[rand] && games.games_links[rand] != own_page_) {
      if (auto* image = icon.get()) image->sprite = games.game_images[rand];
      if (auto* text = game_name.get()) text->set_text(games.game_names[rand]);
    }
  }
  next_in_ -= world().time().delta_time;
  if (next_in_ <= 0) rotate();
}

void custom_banner_timer::close_btn_banner() { stop(); }

void custom_banner_timer::disable_all() {
  engine::log_debug("CallingDisabling   ");
  if (engine::GameObject* strip = banner_obj.get()) strip->set_active(false);
  else if (world().service<engine::platform::Platform>().is_development_build())
    engine::log_error("Banner obj not assigned");
}

void custom_banner_timer::open_link() {
  if (rand < 1 || rand > ads::kHouseGames || games.games_links[rand].empty()) return;
  world().service<engine::platform::Platform>().open_url(games.games_links[rand]);
}

void custom_banner_timer::reflect(engine::Reflect<custom_banner_timer>& r) {
  r.name("custom_banner_timer");
  r.field("CanShowCustomBanner", &custom_banner_timer::CanShowCustomBanner);
  r.field("banner_obj", &custom_banner_timer::banner_obj);
  r.field("rand", &custom_banner_timer::rand);
  r.field("Called", &custom_banner_timer::Called);
  r.method("on_btn_banner", &custom_banner_timer::on_btn_banner);
  r.method("close_btn_banner", &custom_banner_timer::close_btn_banner);
  r.method("disable_all", &custom_banner_timer::disable_all);
  r.method("open_link", &custom_banner_timer::open_link);
}
