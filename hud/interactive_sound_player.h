#pragma once
// The mission's announcer: one audio source that plays voice lines and a few effect
// sounds on request. Most requests play at once; the radio lines go through a one-slot
// queue so that a new line waits for the current one. Everything is silent while sound
// effects are muted. Each voice line is shown as a subtitle while it plays, unless the
// player turned subtitles off.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine::audio {
class AudioSource;
class AudioSystem;
}  // namespace engine::audio
namespace engine::ui {
class Text;
}
class VoiceLines;

// Profile int: 0 turns the announcer's subtitles off; any other value, or none, leaves
// them on. Read when the announcer starts.
inline constexpr const char* kSubtitlesKey = "subtitles";

class interactive_sound_player : public engine::Behaviour {
 public:
  using Clip = engine::audio::ClipPtr;
  using Clips = std::vector<engine::audio::ClipPtr>;

  engine::Ref<engine::audio::AudioSource> audio_player;
  Clips mans_left;
  Clips dont_waste_bullet;
  Clips golden_bullet;
  Clip head_shot;
  Clips kill_them_all;
  Clip looser;
  Clips mission_accom;
  Clip open_fire;
  Clip random_military_sound;
  Clip request_air_support;
  Clip shoot_for_head;
  Clip try_again;
  Clip try_some_time;
  Clip under_heavy_fire;
  Clip you_are_notgood;
  Clip you_not_forjob;
  Clips you_are_spotted;
  Clips generic_mission_fail;
  Clip spotted_sound;
  Clips wave_sounds;
  Clip fire_sound;
  float generic_vol = 1;
  bool is_queued = false;
  Clip queued_clip;
  Clip current_clip;
  Clip barrel_blast;
  Clip fail_music;
  Clip success_music;
  Clips enemy_die_sound;
  Clip heli_destroy_sound;

  // The subtitle line on the HUD; empty while no voice line plays.
  engine::Ref<engine::ui::Text> subtitle_text;
  // Whether voice lines are subtitled; set from the profile (kSubtitlesKey) on start.
  bool subtitles = true;

  // The table subtitles are taken from; VoiceLines::shared() unless set before start.
  void set_voice_lines(const VoiceLines* lines) { voice_lines_ = lines; }
  // The settings' switch: turning subtitles off takes the shown line down at once.
  void set_subtitles(bool on);

  void awake() override;  // tags its object "interactive_sound"
  void start() override;  // takes the audio source of its object
  void update() override; // clears the subtitle when its line has ended
  void on_disable() override;  // its source falls silent, so the subtitle goes too

  void play_enemy_die_sound();
  void play_mans_left(int no);
  void play_fail();
  void play_success();
  void play_looser();
  void play_mission_accomplished();
  void play_random_military_sound();
  void play_request_air_support();
  void play_under_heavyfire();
  void play_spotted_sound();
  void play_generic_mission_fail();
  void play_wave_sound();
  void play_you_spotted();
  void play_dont_waste_bulet();
  void play_golden_shot();
  void play_head_shot();
  void play_kill_em_all();
  void play_kill_them_all();
  void barrel_shot_sound();
  void play_fire_sound();
  void heli_destroy_sound_func();
  void play_open_fire();
  void play_youare_notforjob();
  void play_youare_notgood();
  void play_shoot_for_head();
  void play_try_again();
  void try_some_othertime();

  // The one-slot queue.
  void generic_player(const Clip& clip);
  engine::Routine play_queued(float time_to_wait);

  static void reflect(engine::Reflect<interactive_sound_player>& r);

 private:
  void play_voice(const Clip& clip, float volume_scale);   // a line, subtitled
  void play_effect(const Clip& clip, float volume_scale);  // no subtitle
  void show_subtitle(const Clip& clip);
  void clear_subtitle();
  bool shown_line_playing() const;

  const VoiceLines* voice_lines_ = nullptr;
  engine::audio::AudioSystem* audio_ = nullptr;
  Clip shown_clip_;
  const std::string* shown_text_ = nullptr;  // into the table, so the frame check copies nothing
};
