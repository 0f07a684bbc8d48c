/*
 * Turns play requests into one-shots on a single audio source. A request is checked against the
 * mute flag and then takes one of three ways: play_effect for plain sounds, play_voice for lines
 * that also put up a subtitle, or generic_player, which may park the line in a routine that ends
 * in play_voice. shown_clip_ and shown_text_ are set and dropped together and describe the
 * subtitle that is up; update polls the audio system's voices and takes it down once that clip is
 * no longer among them. start supplies the audio system and, with subtitles on, the default table.
 */
#include "hud/interactive_sound_player.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "hud/voice_lines.h"
#include "mission/game_manager1.h"

namespace {

using Clip = interactive_sound_player::Clip;
using Clips = interactive_sound_player::Clips;

constexpr const char* kTag = "interactive_sound";

// The flag is read afresh for each request, so a change takes effect with the next one; a sound
// already playing is not stopped from here.
bool muted() { return GameManager1::isSoundMute; }

// A uniformly drawn entry; nothing (and no draw) for an empty list.
const Clip* pick(const Clips& list) {
  if (list.empty()) return nullptr;
  // The draw relies on an upper bound that is excluded: three clips ask for range(0, 3) and need
  // 0, 1 or 2 back. The result points into the caller's list, so it must not be kept across a
  // change to that list.
  return &list[static_cast<size_t>(engine::Random::global().range(0, static_cast<int>(list.size())))];
}

}  // namespace

void interactive_sound_player::awake() { game_object().set_tag(kTag); }

// Without a profile store the subtitles field keeps the value it already has. The shared table is
// fetched only when subtitles are on and no table was set, so one given beforehand stays.
void interactive_sound_player::start() {
  // A scene may point at a source elsewhere; the object's own wins when it has one.
  if (auto* own = game_object().get<engine::audio::AudioSource>()) audio_player = own;
  // Until this is set shown_line_playing answers false, and update would take down any subtitle
  // put up earlier.
  audio_ = &world().service<engine::audio::AudioSystem>();
  if (const auto* store = engine::prefs::ProfileStore::current()) subtitles = store->get_int(kSubtitlesKey, 1) != 0;
  if (subtitles && !voice_lines_) voice_lines_ = &VoiceLines::shared();
}

// Switching on fetches the table if start skipped it, but puts up nothing for a line already
// playing, since the text is written only when a line begins.
void interactive_sound_player::set_subtitles(bool on) {
  subtitles = on;
  if (on && !voice_lines_) voice_lines_ = &VoiceLines::shared();
  if (!on && shown_text_) clear_subtitle();
}

// The flag is tested as well as the voice because subtitles is a public, reflected field and can
// change without set_subtitles.
void interactive_sound_player::update() {
  if (shown_text_ && (!subtitles || !shown_line_playing())) clear_subtitle();
}

void interactive_sound_player::on_disable() { clear_subtitle(); }

// Asking the source is only a quick way out; the answer comes from searching the active voices for
// one with both this source and the shown clip. If the same clip was started twice, the subtitle
// stays until the last of them ends.
bool interactive_sound_player::shown_line_playing() const {
  const engine::audio::AudioSource* source = audio_player.get();
  if (!source || !audio_ || !source->is_playing()) return false;
  // The source may still be busy with other sounds; the line itself must be among them.
  for (const auto& voice : audio_->voices())
    if (voice.active && voice.source == source && voice.clip == shown_clip_) return true;
  return false;
}

// The clip must not be null, because its name is the key into the table; play_voice checks that
// first. The table has to outlive the subtitle, since shown_text_ points into it.
void interactive_sound_player::show_subtitle(const Clip& clip) {
  if (!subtitles || !voice_lines_) return;
  engine::ui::Text* text = subtitle_text.get();
  const VoiceLine* line = voice_lines_->find_clip(clip->name());
  if (!text || !line) return;  // a line without words keeps the subtitle that is up
  // Both lookups have succeeded by now, so clip and text change together and update watches for
  // the end of the new line, not of the one it replaced.
  shown_clip_ = clip;
  shown_text_ = &line->text;
  text->set_text(*shown_text_);
}

// A null shown_text_ means no subtitle is up, so repeated calls do nothing. The state is dropped
// before the widget is looked up and is therefore reset even when the widget is gone.
void interactive_sound_player::clear_subtitle() {
  if (!shown_text_) return;
  shown_text_ = nullptr;
  shown_clip_.reset();
  if (engine::ui::Text* text = subtitle_text.get()) text->set_text("");
}

void interactive_sound_player::play_effect(const Clip& clip, float volume_scale) {
  engine::audio::AudioSource* source = audio_player.get();
  if (!source || !clip) return;
  source->play_one_shot(clip, volume_scale);
}

// Does not wait for sounds already on the source. The subtitle goes up only when the source is
// active and enabled.
void interactive_sound_player::play_voice(const Clip& clip, float volume_scale) {
  engine::audio::AudioSource* source = audio_player.get();
  if (!source || !clip) return;
  source->play_one_shot(clip, volume_scale);
  if (source->is_active_and_enabled()) show_subtitle(clip);
}

// Plays the line at once or parks it. The first line has no current_clip to wait for and starts
// even over other sounds; a later one is parked while the source plays anything, effects included.
// With the slot already taken, the request plays at once and becomes the current line, while the
// parked clip keeps its own timer.
void interactive_sound_player::generic_player(const Clip& clip) {
  if (muted()) return;
  engine::audio::AudioSource* source = audio_player.get();
  // A missing clip or source must not take the queue's slot or replace the current line.
  if (!source || !clip) return;
  if (current_clip && source->is_playing() && !is_queued) {
    queued_clip = clip;
    is_queued = true;
    // The whole length of the current line, not what is left of it.
    start_routine(play_queued(current_clip->length()), "play_queued");
    return;
  }
  current_clip = clip;
  play_voice(clip, generic_vol);
}

// The slot is freed before the line plays, so later requests can be parked behind it. It calls
// play_voice directly because generic_player would park the clip again if the source were still
// busy.
engine::Routine interactive_sound_player::play_queued(float time_to_wait) {
  co_await engine::wait_seconds(time_to_wait);
  is_queued = false;
  current_clip = queued_clip;
  play_voice(current_clip, generic_vol);
}

// An empty list means silence without a warning, as in the other requests that draw from a list.
void interactive_sound_player::play_enemy_die_sound() {
  if (muted()) return;
  if (const Clip* c = pick(enemy_die_sound)) play_effect(*c, 5);
}

// The number is used directly as the index: with three clips 0 to 2 play, while 3, -1 or an entry
// without a clip only logs the warning.
void interactive_sound_player::play_mans_left(int no) {
  if (muted()) return;
  if (no >= 0 && static_cast<size_t>(no) < mans_left.size() && mans_left[static_cast<size_t>(no)]) {
    play_voice(mans_left[static_cast<size_t>(no)], generic_vol);
    return;
  }
  engine::log_warning("check mans left array! there is a problem");
}

void interactive_sound_player::play_fail() {
  if (!muted()) play_effect(fail_music, 1);
}

void interactive_sound_player::play_success() {
  if (!muted()) play_effect(success_music, 1);
}

void interactive_sound_player::play_looser() {
  if (!muted()) play_effect(looser, 1);
}

void interactive_sound_player::play_mission_accomplished() {
  if (muted()) return;
  if (const Clip* c = pick(mission_accom)) play_voice(*c, 5);
}

// Going straight to play_voice, the line neither waits in the queue nor becomes current_clip.
void interactive_sound_player::play_random_military_sound() {
  if (!muted()) play_voice(random_military_sound, 1);
}

void interactive_sound_player::play_request_air_support() {
  if (!muted()) play_voice(request_air_support, 1);
}

void interactive_sound_player::play_under_heavyfire() {
  if (muted()) return;
  generic_player(you_not_forjob);
  play_voice(under_heavy_fire, 1);
}

void interactive_sound_player::play_spotted_sound() {
  if (muted()) return;
  generic_player(spotted_sound);
  play_voice(spotted_sound, 1);
}

void interactive_sound_player::play_generic_mission_fail() {
  if (muted()) return;
  if (const Clip* c = pick(generic_mission_fail)) play_voice(*c, 2);
}

void interactive_sound_player::play_wave_sound() {
  if (muted()) return;
  if (const Clip* c = pick(wave_sounds)) play_voice(*c, 2);
}

void interactive_sound_player::play_you_spotted() {
  if (muted()) return;
  if (const Clip* c = pick(you_are_spotted)) play_voice(*c, 2);
}

void interactive_sound_player::play_dont_waste_bulet() {
  if (muted()) return;
  if (const Clip* c = pick(dont_waste_bullet)) play_voice(*c, 2);
}

// Dropped, not parked, when the source is playing anything. The source is checked here because
// is_playing is asked before play_voice makes its own check.
void interactive_sound_player::play_golden_shot() {
  if (muted()) return;
  const engine::audio::AudioSource* source = audio_player.get();
  if (!source || source->is_playing()) return;
  if (const Clip* c = pick(golden_bullet)) play_voice(*c, 2);
}

void interactive_sound_player::play_head_shot() {
  if (!muted()) play_voice(head_shot, 1);
}

void interactive_sound_player::play_kill_em_all() {
  if (muted()) return;
  if (const Clip* c = pick(kill_them_all)) play_voice(*c, 2);
}

// A second name for the same request; reflect registers both.
void interactive_sound_player::play_kill_them_all() { play_kill_em_all(); }

void interactive_sound_player::barrel_shot_sound() {
  if (!muted()) play_effect(barrel_blast, 1);
}

// Of the draws 0, 1 and 2 only 0 plays, about one call in three. The volume is a second draw, made
// only after the first passes, and its float arguments ask for a fraction between 0.01 and 0.5.
void interactive_sound_player::play_fire_sound() {
  if (muted()) return;
  auto& random = engine::Random::global();
  if (random.range(0, 3) != 0) return;
  play_effect(fire_sound, random.range(0.01f, 0.5f));
}

void interactive_sound_player::heli_destroy_sound_func() {
  if (!muted()) play_effect(heli_destroy_sound, 3);
}

// This request and the five below need no mute check of their own because generic_player makes it
// first. They share its single slot and play at generic_vol.
void interactive_sound_player::play_open_fire() { generic_player(open_fire); }
void interactive_sound_player::play_youare_notforjob() { generic_player(you_not_forjob); }
void interactive_sound_player::play_youare_notgood() { generic_player(you_are_notgood); }
void interactive_sound_player::play_shoot_for_head() { generic_player(shoot_for_head); }
void interactive_sound_player::play_try_again() { generic_player(try_again); }
void interactive_sound_player::try_some_othertime() { generic_player(try_some_time); }

// The strings are separate from the C++ identifiers, so renaming a member does not rename its
// entry. The queue's state is registered along with the clips; the private subtitle state is not.
void interactive_sound_player::reflect(engine::Reflect<interactive_sound_player>& r) {
  using P = interactive_sound_player;
  r.name("interactive_sound_player");
  r.field("audio_player", &P::audio_player);
  r.field("mans_left", &P::mans_left);
  r.field("dont_waste_bullet", &P::dont_waste_bullet);
  r.field("golden_bullet", &P::golden_bullet);
  r.field("head_shot", &P::head_shot);
  r.field("kill_them_all", &P::kill_them_all);
  r.field("looser", &P::looser);
  r.field("mission_accom", &P::mission_accom);
  r.field("open_fire", &P::open_fire);
  r.field("random_military_sound", &P::random_military_sound);
  r.field("request_air_support", &P::request_air_support);
  r.field("shoot_for_head", &P::shoot_for_head);
  r.field("try_again", &P::try_again);
  r.field("try_some_time", &P::try_some_time);
  r.field("under_heavy_fire", &P::under_heavy_fire);
  r.field("you_are_notgood", &P::you_are_notgood);
  r.field("you_not_forjob", &P::you_not_forjob);
  r.field("you_are_spotted", &P::you_are_spotted);
  r.field("generic_mission_fail", &P::generic_mission_fail);
  r.field("spotted_sound", &P::spotted_sound);
  r.field("wave_sounds", &P::wave_sounds);
  r.field("fire_sound", &P::fire_sound);
  r.field("generic_vol", &P::generic_vol);
  r.field("is_queued", &P::is_queued);
  r.field("queued_clip", &P::queued_clip);
  r.field("current_clip", &P::current_clip);
  r.field("barrel_blast", &P::barrel_blast);
  r.field("fail_music", &P::fail_music);
  r.field("success_music", &P::success_music);
  r.field("enemy_die_sound", &P::enemy_die_sound);
  r.field("heli_destroy_sound", &P::heli_destroy_sound);
  r.field("subtitle_text", &P::subtitle_text);
  r.field("subtitles", &P::subtitles);
  r.method("set_subtitles", &P::set_subtitles);

  r.method("play_enemy_die_sound", &P::play_enemy_die_sound);
  r.method("play_mans_left", &P::play_mans_left);
  r.method("play_fail", &P::play_fail);
  r.method("play_success", &P::play_success);
  r.method("play_looser", &P::play_looser);
  r.method("play_mission_accomplished", &P::play_mission_accomplished);
  r.method("play_random_military_sound", &P::play_random_military_sound);
  r.method("play_request_air_support", &P::play_request_air_support);
  r.method("play_under_heavyfire", &P::play_under_heavyfire);
  r.method("play_spotted_sound", &P::play_spotted_sound);
  r.method("play_generic_mission_fail", &P::play_generic_mission_fail);
  r.method("play_wave_sound", &P::play_wave_sound);
  r.method("play_you_spotted", &P::play_you_spotted);
  r.method("play_dont_waste_bulet", &P::play_dont_waste_bulet);
  r.method("play_golden_shot", &P::play_golden_shot);
  r.method("play_head_shot", &P::play_head_shot);
  r.method("play_kill_em_all", &P::play_kill_em_all);
  r.method("play_kill_them_all", &P::play_kill_them_all);
  r.method("barrel_shot_sound", &P::barrel_shot_sound);
  r.method("play_fire_sound", &P::play_fire_sound);
  r.method("heli_destroy_sound_func", &P::heli_destroy_sound_func);
  r.method("play_open_fire", &P::play_open_fire);
  r.method("play_youare_notforjob", &P::play_youare_notforjob);
  r.method("play_youare_notgood", &P::play_youare_notgood);
  r.method("play_shoot_for_head", &P::play_shoot_for_head);
  r.method("play_try_again", &P::play_try_again);
  r.method("try_some_othertime", &P::try_some_othertime);
  r.method("generic_player", &P::generic_player);
  r.method("play_queued", &P::play_queued);
}
