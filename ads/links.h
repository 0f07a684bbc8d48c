#pragma once
// This game's store addresses and the maker's catalogue, published as shared links for the
// rating, sharing and more-games buttons. Store pages of other games are built only from
// package ids that passed the package-id grammar.
#include <string>
#include <string_view>

#include "engine/behaviour.h"

class links : public engine::Behaviour {
 public:
  int plate_form = 0;  // game_for: android = 0, amazon = 1
  std::string android_app_link, android_more_games, ios_rate_app, ios_more_app, amazon_app_link, amazon_more_games;

  static std::string rate_us_link;
  static std::string more_games_link;
  static std::string more_games_link1;
  static std::string privacy_link;

  links();
  void awake() override;
  void start() override;

  // The Android store's details page of a valid package id; "" for an invalid one.
  static std::string store_page(std::string_view package_id);
  // Whether this run is on an iPhone (never on this build's platforms).
  static bool running_on_iphone() { return false; }

  static void reflect(engine::Reflect<links>& r);

 private:
  void publish(bool with_second_more_games);
};
