#pragma once
// Fetches the remote ad setting once per scene it is placed in and publishes it;
// weekends and development builds raise it.
#include <cstdint>

#include "engine/behaviour.h"
#include "services/remote_config.h"

class read_date : public engine::Behaviour, public services::RemoteConfigListener {
 public:
  static int MyAdSettingValue;

  void awake() override;
  void on_disable() override;
  void on_destroy() override;
  void FetchCompleted();

  void on_fetch_completed(const services::FetchOutcome&) override { FetchCompleted(); }

  static void reflect(engine::Reflect<read_date>& r);

 private:
  void unsubscribe();
  uint64_t subscription_ = 0;
};
