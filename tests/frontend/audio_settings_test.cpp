// The audio settings as they are heard: the rule that silences a source (muted, or at
// volume 0) and scales it by the volume otherwise, for the interface sounds, the music
// and effect sources and the mute-only sources; and the small display behaviours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/prefs/profile_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_textures.h"
#include "engine/world.h"
#include "frontend/audio_pause.h"
#include "frontend/audio_rule.h"
#include "frontend/interface_clips.h"
#include "frontend/language_handler.h"
#include "frontend/music_sound_on_off.h"
#include "frontend/play_fx.h"
#include "frontend/profile_keys.h"
#include "frontend/show_random_texts.h"
#include "frontend/sprite_switch.h"
#include "mission/game_manager1.h"

using engine::GameObject;
using engine::audio::AudioRecord;
using engine::audio::AudioSource;
using engine::prefs::ProfileStore;

namespace {

// The store is installed as the process-wide current one and GameManager1 keeps its settings in
// statics, so both are put back around each test; otherwise one test's mute flag or volume would
// carry into the next. TearDown clears the pointer before the member it points to is destroyed.
struct Audio : ::testing::Test {
  ProfileStore store{":memory:"};
  engine::World world;
  void SetUp() override {
    ProfileStore::set_current(&store);
    GameManager1::reset_shared_state();
  }
  void TearDown() override {
    ProfileStore::set_current(nullptr);
    GameManager1::reset_shared_state();
  }
  // The pointer from null_backend() is dereferenced unchecked, so these tests need the audio
  // system to be running on the null backend.
  engine::audio::NullAudioBackend& record() { return *world.service<engine::audio::AudioSystem>().null_backend(); }
  void settings(bool sound_muted, float sound, bool music_muted = false, float music = 0.5f) {
    GameManager1::isSoundMute = sound_muted;
    GameManager1::sound_volume = sound;
    GameManager1::isMusicMute = music_muted;
    GameManager1::music_volume = music;
  }
};

TEST(AudioRule, SilentWhenMutedOrAtZeroScaledOtherwise) {
  struct Case {
    bool muted;
    float volume;
    bool silent;
    float scale;
  };
  // Muting and scaling are separate answers: muted at 0.5 is silent yet keeps the scale 0.5.
  // Volumes outside 0 to 1 are clamped, 1.7 to 1.0 and -0.2 to 0.0, and the clamped 0.0 counts as
  // silent too.
  const Case cases[] = {
      {false, 0.5f, false, 0.5f}, {true, 0.5f, true, 0.5f}, {false, 0.0f, true, 0.0f},
      {true, 0.0f, true, 0.0f},   {false, 1.0f, false, 1.0f}, {false, 1.7f, false, 1.0f},
      {false, -0.2f, true, 0.0f},
  };
  for (const Case& c : cases) {
    const frontend::AudioLevel l = frontend::level_for(c.muted, c.volume);
    EXPECT_EQ(l.silent, c.silent) << c.muted << " " << c.volume;
    EXPECT_FLOAT_EQ(l.volume, c.scale) << c.muted << " " << c.volume;
  }
}

TEST_F(Audio, InterfaceSoundsPlayAtTheirScaleTimesTheEffectsVolume) {
  GameObject& camera = world.create_object("Camera");
  auto& fx = camera.add<play_fx>();
  fx.use_interface_clips();
  world.step();
  struct Case {
    void (play_fx::*op)();
    const char* clip;
    float scale;
  };
  // Neighbouring rows name different clips, and the check on the last one-shot relies on it: an
  // operation that played nothing would leave the previous row's clip as the last and fail on the
  // name.
  const Case cases[] = {
      {&play_fx::Click, "ui/click", 1},          {&play_fx::LockButton, "ui/lock", 1},
      {&play_fx::play_back_sound, "ui/back", 0.8f}, {&play_fx::play_buy_sound, "ui/buy", 1},
      {&play_fx::play_upgrade_sound, "ui/upgrade", 0.8f}, {&play_fx::play_equip_sound, "ui/equip", 0.8f},
      {&play_fx::play_btn_pressed, "ui/play", 0.3f}, {&play_fx::play_click_sound, "ui/click", 1},
  };
  // At 0.5 both factors show in the product: play_back_sound is expected at 0.8 * 0.5 = 0.4 and
  // play_btn_pressed at 0.3 * 0.5 = 0.15.
  settings(false, 0.5f);
  for (const Case& c : cases) {
    (fx.*c.op)();
    const AudioRecord* last = record().last(AudioRecord::Kind::OneShot);
    ASSERT_NE(last, nullptr) << c.clip;
    EXPECT_EQ(last->clip_name(), c.clip);
    EXPECT_FLOAT_EQ(last->volume_scale, c.scale * 0.5f) << c.clip;
  }
  // Muted, at volume 0, or both: nothing is heard, whichever way round.
  for (auto [muted, volume] : {std::pair{true, 0.5f}, {false, 0.0f}, {true, 0.0f}}) {
    settings(muted, volume);
    const size_t before = record().plays_of("ui/click");
    fx.Click();
    EXPECT_EQ(record().plays_of("ui/click"), before) << muted << " " << volume;
  }
}

TEST_F(Audio, APlayerKilledCuePicksFromWhatThereIs) {
  auto& fx = world.create_object("Camera").add<play_fx>();
  world.step();
  settings(false, 1);
  fx.play_player_killed_sound();  // none: nothing, and no fault
  EXPECT_EQ(record().count(AudioRecord::Kind::OneShot), 0u);
  fx.player_killed = {engine::audio::AudioClip::tone("killed", 440, 0.1f)};
  for (int i = 0; i < 3; ++i) fx.play_player_killed_sound();
  EXPECT_EQ(record().plays_of("killed"), 3u);
}

TEST_F(Audio, GovernedSourcesFollowTheVolumesAndGoSilentAtZeroOrMuted) {
  GameObject& music = world.create_object("Music");
  auto& music_source = music.add<AudioSource>();
  music.add<music_sound_on_off>().isMusic = true;
  GameObject& effects = world.create_object("Effects");
  auto& a = effects.add<AudioSource>();
  auto& b = effects.add<AudioSource>();
  // Set before music_sound_on_off is added, so 0.5 is already there as this source's own volume
  // whenever the component reads it.
  b.set_volume(0.5f);
  effects.add<music_sound_on_off>();
  struct Case {
    bool sound_muted;
    float sound;
    bool music_muted;
    float music;
    float music_volume, a_volume, b_volume;
    bool music_silent, effects_silent;
  };
  // The music level is divided by 1.5, so 0.9 is expected as 0.6, while effects take theirs whole:
  // 0.8 stays 0.8, or 0.4 on the source with its own 0.5. The third row is muted and still expects
  // those volumes, since muting shows in mute() and not in the volume.
  const Case cases[] = {
      {false, 0.5f, false, 0.5f, 0.5f / 1.5f, 0.5f, 0.25f, false, false},  // a fresh profile
      {false, 0.0f, false, 0.5f, 0.5f / 1.5f, 0.0f, 0.0f, false, true},
      {true, 0.8f, true, 0.9f, 0.9f / 1.5f, 0.8f, 0.4f, true, true},
      {false, 1.0f, false, 0.0f, 0.0f, 1.0f, 0.5f, true, false},
  };
  // The same sources pass through all the rows, so a volume has to be worked out from the source's
  // own one and not from the last result: after the second row has brought b to 0, the third still
  // expects 0.4.
  for (const Case& c : cases) {
    settings(c.sound_muted, c.sound, c.music_muted, c.music);
    world.step();
    EXPECT_FLOAT_EQ(music_source.volume(), c.music_volume);
    EXPECT_FLOAT_EQ(a.volume(), c.a_volume);
    EXPECT_FLOAT_EQ(b.volume(), c.b_volume) << "its own volume is scaled, not replaced";
    EXPECT_EQ(music_source.mute(), c.music_silent);
    EXPECT_EQ(a.mute(), c.effects_silent);
    EXPECT_EQ(b.mute(), c.effects_silent);
  }
}

TEST_F(Audio, AudioPauseReadsTheKeyTheSettingsWrite) {
  struct Case {
    const char* key;
    const char* value;
    bool muted;
  };
  const Case cases[] = {{keys::Sound, "yes", true}, {keys::Sound, "no", false}, {keys::Audio, "yes", false}};
  for (const Case& c : cases) {
    // Emptying the store leaves one key per case, which shows which key counts: the last row
    // writes yes under keys::Audio and the sound must stay on.
    store.delete_all();
    store.set_string(c.key, c.value);
    GameManager1::sound_volume = 0.5f;
    GameObject& o = world.create_object("Effects");
    o.add<AudioSource>();
    // The checks follow with no world step between, so AudioPause has to read the key and mute the
    // source while it is being added; the AudioSource must be on the object by then.
    o.add<AudioPause>();
    EXPECT_EQ(GameManager1::isSoundMute, c.muted) << c.key << " " << c.value;
    EXPECT_EQ(o.get<AudioSource>()->mute(), c.muted);
    world.destroy(o);
    world.step();
  }
}

TEST_F(Audio, AToggleShowsTheSettingItBelongsTo) {
  // The two settings are opposite, so a toggle that read the other one's key would show the wrong
  // sprite: music is muted and expects off, sound is not and expects on.
  store.set_string(keys::Music, "yes");
  store.set_string(keys::Sound, "no");
  const auto on = engine::ui::make_sprite(engine::ui::make_disc_texture(8), "on");
  const auto off = engine::ui::make_sprite(engine::ui::make_disc_texture(8), "off");
  for (bool music : {true, false}) {
    GameObject& o = world.create_object("Toggle");
    auto& img = o.add<engine::ui::Image>();
    auto& sw = o.add<sprite_switch>();
    sw.image_1 = on;
    sw.image_2 = off;
    sw.is_music = music;
    world.step();
    EXPECT_EQ(img.sprite, music ? off : on) << (music ? "music" : "sound");
  }
}

TEST_F(Audio, RandomTextsShowTheirOnlyEntryAndLeaveAnEmptyListAlone) {
  struct Case {
    std::vector<std::string> texts;
    std::string shown;
  };
  // One entry makes the random choice predictable; with none, the text set beforehand has to
  // survive rather than be blanked.
  const Case cases[] = {{{"Only tip."}, "Only tip."}, {{}, "as built"}};
  for (const Case& c : cases) {
    GameObject& o = world.create_object("Tip");
    o.add<engine::ui::Text>().set_text("as built");
    o.add<show_random_texts>().texts = c.texts;
    world.step();
    EXPECT_EQ(o.get<engine::ui::Text>()->text(), c.shown);
  }
}

TEST_F(Audio, ThePagerSkipsIndexZeroAndCopesWithFewPanels) {
  struct Case {
    int panels;
    bool forward;
    std::vector<int> pages;  // CurrentPanel after each press, from 1
  };
  // Index 0 is left out of the cycle: five panels run 2, 3, 4 and back to 1, or 4, 3, 2, 1 going
  // back. Two panels leave index 1 as the one page, so a press stays there. With one panel or none
  // CurrentPanel still reads 1, past the end of Panels, so it is not always a valid index.
  const Case cases[] = {
      {5, true, {2, 3, 4, 1}}, {5, false, {4, 3, 2, 1}}, {2, true, {1, 1}},
      {1, true, {1}},          {1, false, {1}},          {0, true, {1}},
  };
  for (const Case& c : cases) {
    GameObject& o = world.create_object("Pager");
    auto& pager = o.add<languageHandler>();
    for (int i = 0; i < c.panels; ++i) pager.Panels.emplace_back(world.create_object("Page", &o));
    // Switching the object off and on runs its activation again, now with Panels filled; they were
    // added after the component was.
    o.set_active(false);
    o.set_active(true);
    for (int expected : c.pages) {
      if (c.forward)
        pager.NextPressed();
      else
        pager.PrePressed();
      EXPECT_EQ(pager.CurrentPanel, expected) << c.panels << (c.forward ? " forward" : " back");
      // No page but the current one may be active. With a single panel i is 0 and CurrentPanel 1,
      // so that panel is expected hidden.
      for (int i = 0; i < c.panels; ++i)
        EXPECT_EQ(pager.Panels[static_cast<size_t>(i)]->active_self(), i == pager.CurrentPanel);
    }
  }
}

// Made by the build or in code, every interface sound exists; the loops are long enough
// to loop and begin and end in silence, so they repeat without a click.
TEST(InterfaceClips, EverySoundAndLoopIsThere) {
  for (auto name : frontend::tone_clip_names()) {
    auto clip = frontend::make_tone_clip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.04f) << name;
    EXPECT_LT(clip->length(), 1.0f) << name;
  }
  for (auto name : frontend::spoken_clip_names())
    EXPECT_NE(frontend::interface_clip(name), nullptr) << name << " (spoken by the build)";
  for (const char* name : {"menu", "mission"}) {
    auto loop = frontend::make_music_loop(name);
    ASSERT_NE(loop, nullptr) << name;
    EXPECT_GT(loop->length(), 6.0f);
    const auto& s = loop->samples();
    // Both ends within 600 of zero keep the jump where the last sample meets the first under 1200.
    EXPECT_LT(std::abs(s.front()), 600) << name;
    EXPECT_LT(std::abs(s.back()), 600) << name;
  }
  EXPECT_EQ(frontend::make_tone_clip("nothing"), nullptr);
}

}  // namespace
