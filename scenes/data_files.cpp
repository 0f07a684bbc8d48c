#include "scenes/data_files.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "fps/weapons/weapon_catalog.h"
#include "frontend/armory_data.h"
#include "frontend/interface_clips.h"
#include "frontend/profile_keys.h"
#include "frontend/localization.h"
#include "frontend/store_catalog.h"
#include "hud/announcer_clips.h"
#include "hud/voice_lines.h"
#include "scenes/mission1/mission_scene.h"

namespace scenes {
namespace {

// The announcer's subtitles come from the voice files: a line it speaks must be in one.
std::string check_announcer_lines(const VoiceLines& lines) {
  for (const AnnouncerVoiceSlot& slot : announcer_voice_slots())
    for (std::string_view line : slot.lines)
      if (!line.empty() && !lines.find(line))
        return engine::asset_path("voice") + ": no voice file has the line \"" + std::string(line) +
               "\" that the announcer speaks";
  return {};
}

// The interface's spoken cues are voice lines too.
std::string check_interface_lines(const VoiceLines& lines) {
  for (std::string_view cue : frontend::spoken_clip_names())
    if (!lines.find("ui_" + std::string(cue)))
      return engine::asset_path("voice") + ": no voice file has the interface's line \"ui_" + std::string(cue) + "\"";
  return {};
}

// Every language's catalogue reads whole.
std::string check_catalogues() {
  for (const frontend::Language& l : frontend::Localization::languages()) {
    frontend::PoCatalog catalogue;
    std::string error;
    if (!frontend::Localization::load_catalogue(l.code, catalogue, error)) return error;
  }
  return {};
}

// A level the armory sells must pick an entry of the weapon's upgrade lists, and every
// armory weapon needs its upgrade record and a slot in the weapon order.
std::string check_armory(const frontend::ArmoryData& armory, const fps::WeaponCatalog& catalog) {
  const std::string file = engine::asset_path("armory.json");
  for (int n = 1; n <= armory.count(); ++n) {
    const std::string where = file + ": weapon " + std::to_string(n);
    if (n >= static_cast<int>(catalog.weapon_order.size()) || n >= static_cast<int>(catalog.inventory.size()))
      return where + " has no weapon_order entry or inventory record in " + engine::asset_path("weapons.json");
    const fps::WeaponInventoryProperties& record = catalog.inventory[static_cast<size_t>(n)];
    const frontend::ArmoryWeapon& w = *armory.weapon(n);
    const struct {
      const char* word;
      const std::vector<int>& list;
      const char* list_name;
    } stats[] = {{keys::stat_clipsize, record.ClipSize, "ClipSize"},
                 {keys::stat_damage, record.DamageList, "DamageList"},
                 {keys::stat_stability, record.AmmoList, "AmmoList"}};
    for (const auto& s : stats)
      if (w.stat(s.word)->final >= static_cast<int>(s.list.size()))
        return where + ": " + s.word + " final " + std::to_string(w.stat(s.word)->final) + " is past the end of " +
               s.list_name + " of inventory " + std::to_string(n) + " in " + engine::asset_path("weapons.json");
  }
  return {};
}

}  // namespace

std::string load_data_files() {
  try {
    const fps::WeaponCatalog& catalog = fps::default_weapon_catalog();
    if (std::string error = check_armory(frontend::default_armory_data(), catalog); !error.empty()) return error;
    (void)frontend::default_store_catalog();
  } catch (const std::exception& e) {
    return e.what();
  }
  if (std::string error = load_mission_data(); !error.empty()) return error;
  const VoiceLines& voice = VoiceLines::shared();
  if (!voice.load_error().empty()) return voice.load_error();
  if (std::string error = check_announcer_lines(voice); !error.empty()) return error;
  if (std::string error = check_interface_lines(voice); !error.empty()) return error;
  return check_catalogues();
}

}  // namespace scenes
