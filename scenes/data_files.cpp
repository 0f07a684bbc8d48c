#include "scenes/data_files.h"

#include <exception>

#include "engine/assets.h"
#include "fps/weapons/weapon_catalog.h"
#include "frontend/interface_clips.h"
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

}  // namespace

std::string load_data_files() {
  try {
    (void)fps::default_weapon_catalog();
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
