/*
 * awake() subscribes to the remote configuration and requests a fetch; its completion leads to
 * FetchCompleted(), which derives the shared ad setting from the fetched value.
 */
#include "ads/read_date.h"

#include "engine/log.h"
#include "engine/platform/platform.h"
#include "engine/world.h"
#include "services/calendar.h"

int read_date::MyAdSettingValue = 0;

void read_date::awake() {
  auto& remote = world().service<services::RemoteConfig>();
  // Subscribing before the fetch means that even an immediate completion is heard. An id of 0
  // stands for no subscription.
  if (subscription_ == 0) subscription_ = remote.subscribe(*this);
  remote.fetch();
}

// Every flavour unsubscribes: a handler left registered would outlive its behaviour.
void read_date::on_disable() { unsubscribe(); }
void read_date::on_destroy() { unsubscribe(); }

void read_date::unsubscribe() {
  if (subscription_ == 0) return;
  if (auto* remote = world().find_service<services::RemoteConfig>()) remote->unsubscribe(subscription_);
  // Cleared so that on_destroy() after on_disable() does nothing.
  subscription_ = 0;
}

void read_date::FetchCompleted() {
  const int v = world().service<services::RemoteConfig>().get_int("Priority", 0);
  engine::log_info("remote ad setting Priority = ", v);
  MyAdSettingValue = v;
  // Only 1 is raised at a weekend, to 2; a 0 stays 0. The next line gives 2 in development builds
  // whatever was fetched.
  if (v == 1 && services::is_weekend(world().service<services::Calendar>().today_local())) MyAdSettingValue = 2;
  if (world().service<engine::platform::Platform>().is_development_build()) MyAdSettingValue = 2;
}

void read_date::reflect(engine::Reflect<read_date>& r) {
  r.name("read_date");
  r.method("FetchCompleted", &read_date::FetchCompleted);
  engine::StaticFields::instance().add("read_date.MyAdSettingValue", &read_date::MyAdSettingValue);
}
