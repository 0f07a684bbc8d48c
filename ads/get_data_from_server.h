#pragma once
// The service object's downloader: fixes the publisher account, tags its object "ads_obj",
// keeps it across scene loads, and downloads the house ads' content from the ad-content
// server: the campaign list, the icon sheet and interstitial pictures. Every download is
// size-capped and checked; a rejected one leaves the local content and is retried by the
// next scene's ServerCalling.
#include <array>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/random.h"
#include "engine/texture.h"

class Get_Data_From_Server : public engine::Behaviour {
 public:
  static constexpr const char* kTag = "ads_obj";
  static constexpr int kSheetSide = 512;
  static constexpr int kMaxPictureSide = 2048;

  int account_is = 0;
  std::string account_name_is;
  std::string MyWebLink;
  std::string my_package_id;
  bool LinksGot = false;
  bool NativeIconGot = false;
  std::array<std::string, 17> native_names;
  std::array<std::string, 17> native_links;
  std::array<engine::SpritePtr, 17> native_images;
  std::array<std::string, 6> inst_links;           // slot i: the i-th entry from the list's end
  std::array<std::string, 6> top_new_games_links;
  std::array<engine::TexturePtr, 6> Inst_images;  // in order of arrival
  std::array<engine::TexturePtr, 3> Selected_Inst_images;
  std::array<std::string, 3> Selected_inst_links;
  static int inst_counter;
  int PreRandVal = -1;

  // The base address set from outside (--content-url) replaces the account's.
  std::optional<std::string> content_url_override;

  void awake() override;
  void on_disable() override;
  void on_destroy() override;

  engine::Routine DownloadNativeGameID();
  engine::Routine CallToDownloadNativeIcons();
  engine::Routine DownloadInstImage();
  std::string get_me_random_inst_link();  // "" when that slot is empty

  // The download sequences' own generator, apart from the game's.
  void seed(uint64_t seed) { random_.seed_with(seed); }
  int requests_sent() const { return requests_sent_; }
  bool list_in_flight() const { return list_in_flight_; }
  bool icons_in_flight() const { return icons_in_flight_; }
  bool picture_in_flight() const { return picture_in_flight_; }

  static void reflect(engine::Reflect<Get_Data_From_Server>& r);

 private:
  bool can_request() const;
  engine::Random random_{0x5e7e7};
  int requests_sent_ = 0;
  bool list_in_flight_ = false, icons_in_flight_ = false, picture_in_flight_ = false;
};
