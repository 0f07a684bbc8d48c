/*
 * Loads the house ads shipped with the game and merges downloaded content into a caller's copy.
 * The campaign text and pictures are read from house_root on first use and cached for the whole
 * run; callers get const references and must copy before laying server slots over. Damaged or
 * missing files lead to empty slots, not to exceptions, so the code that draws a slot has to test
 * what it needs.
 */
#include "ads/house_content.h"

#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "ads/campaign_list.h"
#include "ads/get_data_from_server.h"
#include "ads/links.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/net/image_decode.h"
#include "engine/net/sprite_sheet.h"

#ifndef RAVELIN_HOUSE_ADS_DIR
// Used only when the build defines no folder; the environment variable read in house_root takes
// precedence over both.
#define RAVELIN_HOUSE_ADS_DIR "house-ads"
#endif

namespace ads {
namespace {

constexpr size_t kMaxPictureBytes = size_t{4} << 20;

// Turns a read failure into an error text and nullopt, so callers handle an unreadable file and an
// undecodable one in the same way.
std::optional<engine::Image> decode_picture(const std::string& path, std::string& error) {
  try {
    const std::string bytes = engine::read_text_file(path, kMaxPictureBytes);
    return engine::net::decode_image(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

// A picture is decoded once to check it and learn its size. Its pixels are decoded again
// when it is first drawn and freed once the GPU holds them: most are never shown in a run,
// and the shipped file can be read again at any time.
engine::TexturePtr read_picture(const std::string& path) {
  std::string error;
  const auto image = decode_picture(path, error);
  if (!image) {
    engine::log_warning("house ads: ", path, ": ", error);
    return nullptr;
  }
  // The loader captures the path by value because it runs after this function has returned. If the
  // file can no longer be decoded then, it yields an empty image.
  return engine::Texture::on_demand(image->width, image->height, [path] {
    std::string why;
    auto again = decode_picture(path, why);
    return again ? std::move(*again) : engine::Image();
  }, path);
}

HouseGames load_games() {
  HouseGames g;
  std::string text;
  try {
    text = engine::read_text_file(house_root() + "/campaign.txt", kCampaignListCap);
  } catch (const std::exception& e) {
    engine::log_warning("house ads: ", e.what());
  }
  // After a failed read the text is empty and is parsed all the same, so loading carries on along
  // one path.
  const CampaignList list = parse_campaign_list(text);
  const engine::TexturePtr sheet = read_picture(house_root() + "/icons.jpg");
  // A missing or wrongly sized sheet gives no icons, yet the games below still get their names and
  // links.
  const std::vector<engine::SpritePtr> icons =
      sheet && sheet->width() == 512 && sheet->height() == 512 ? engine::net::cut_grid(sheet, 4, 4)
                                                               : std::vector<engine::SpritePtr>{};
  for (int k = 1; k <= kHouseGames; ++k) {
    if (list.ids[k].empty()) continue;
    g.game_names[k] = list.names[k];
    g.games_links[k] = links::store_page(list.ids[k]);
    // Icons count from 0 and slots from 1: slot 1 takes icons[0] and slot 16 takes icons[15].
    if (static_cast<size_t>(k) <= icons.size()) g.game_images[k] = icons[k - 1];
  }
  return g;
}

HousePictures load_pictures() {
  HousePictures p;
  std::string text;
  try {
    text = engine::read_text_file(house_root() + "/campaign.txt", kCampaignListCap);
  } catch (const std::exception&) {
  }
  const CampaignList list = parse_campaign_list(text);
  for (int n = 1; n <= kHousePictures; ++n) {
    // Picture and link are filled independently, so a slot may have one without the other; the
    // interstitial's draw requires both.
    p.inst_images[n] = read_picture(house_root() + "/inst/" + std::to_string(n) + ".jpg");
    if (!list.inst_ids[n].empty()) p.links[n] = links::store_page(list.inst_ids[n]);
  }
  return p;
}

}  // namespace

const std::string& house_root() {
  // Evaluated once, so a later change of the environment variable has no effect. A variable that
  // is set but empty counts as unset.
  static const std::string root = [] {
    const char* env = std::getenv("RAVELIN_HOUSE_ADS");
    std::string r = (env && *env) ? env : RAVELIN_HOUSE_ADS_DIR;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    // Trailing slashes are gone because callers append "/campaign.txt" and the like; "ads//"
    // becomes "ads", while a lone "/" is kept.
    return r;
  }();
  return root;
}

const HouseGames& local_house_games() {
  static const HouseGames games = load_games();
  return games;
}

const HousePictures& local_house_pictures() {
  static const HousePictures pictures = load_pictures();
  return pictures;
}

void lay_server_games_over(HouseGames& games, const Get_Data_From_Server& server) {
  for (int i = 1; i <= kHouseGames; ++i) {
    // The sprite decides for the whole slot. Icon, link and name are then replaced together, so
    // one game's icon never stands over another's link.
    if (!server.native_images[i]) continue;
    games.game_images[i] = server.native_images[i];
    games.games_links[i] = server.native_links[i];
    games.game_names[i] = server.native_names[i];
  }
}

void lay_server_pictures_over(HousePictures& pictures, const Get_Data_From_Server& server) {
  // The server array has three entries with index 0 unused, so the loop covers slots 1 and 2, and
  // local slots 3 to 5 always remain.
  for (size_t i = 1; i < server.Selected_Inst_images.size(); ++i) {
    if (!server.Selected_Inst_images[i]) continue;
    pictures.inst_images[i] = server.Selected_Inst_images[i];
    pictures.links[i] = server.Selected_inst_links[i];
  }
}

std::string own_store_page(const Get_Data_From_Server* server) {
  // Without a downloader there is no package id to build the page from, so the fixed rate-us link
  // stands in.
  return server ? links::store_page(server->my_package_id) : links::rate_us_link;
}

}  // namespace ads
