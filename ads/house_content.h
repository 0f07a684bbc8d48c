#pragma once
// The house ads' content: the game's own campaign (sixteen games with icons, five
// interstitial pictures, made by the build), the downloaded slots laid over it, and the
// draw of a slot to show.
#include <array>
#include <string>

#include "engine/random.h"
#include "engine/texture.h"

class Get_Data_From_Server;

namespace ads {

inline constexpr int kHouseGames = 16;
inline constexpr int kHousePictures = 5;

struct HouseGames {
  std::array<engine::SpritePtr, kHouseGames + 1> game_images;  // slots 1..16
  std::array<std::string, kHouseGames + 1> game_names, games_links;
};

struct HousePictures {
  std::array<engine::TexturePtr, kHousePictures + 1> inst_images;  // slots 1..5
  std::array<std::string, kHousePictures + 1> links;
};

// $RAVELIN_HOUSE_ADS when set, else the folder the build made.
const std::string& house_root();
// Read once from the folder; a missing or damaged file leaves its slots empty (logged).
const HouseGames& local_house_games();
const HousePictures& local_house_pictures();

// Each slot the downloader holds a sprite for replaces the local one.
void lay_server_games_over(HouseGames& games, const Get_Data_From_Server& server);
// The downloaded pictures replace slots 1 and 2 where they exist.
void lay_server_pictures_over(HousePictures& pictures, const Get_Data_From_Server& server);

// This game's own store page, never promoted to its own players.
std::string own_store_page(const Get_Data_From_Server* server);

// A slot drawn uniformly among 1..count where `eligible(slot)` holds; 0 when none does.
template <class Eligible>
int draw_eligible(engine::Random& random, int count, Eligible eligible) {
  int n = 0;
  for (int i = 1; i <= count; ++i)
    if (eligible(i)) ++n;
  if (n == 0) return 0;
  int pick = random.range(0, n);
  for (int i = 1; i <= count; ++i)
    if (eligible(i) && pick-- == 0) return i;
  return 0;
}

}  // namespace ads
