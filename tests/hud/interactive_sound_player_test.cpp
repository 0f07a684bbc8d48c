/*
 * Tests the mission announcer on a headless audio system whose backend records each sound with its
 * clip, volume and time. The fixture builds the announcer, a subtitle text and a small table of
 * lines; a test then sets clip fields, makes requests directly or by message name, and reads the
 * record back. Some requests wait behind a running line, using current_clip, queued_clip and
 * is_queued, while others play over whatever sounds. The mute flag, the current profile and the
 * random generator are shared by the process, so the tests reset, seed or compare them. Time moves
 * only through frames().
 */
#include "hud/interactive_sound_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs/profile_store.h"
#include "engine/random.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "hud/voice_lines.h"
#include "mission/game_manager1.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioRecord;
using engine::audio::ClipPtr;
using Kind = engine::audio::AudioRecord::Kind;
using P = interactive_sound_player;

// A clip gets its words by name: line("long_line", ...) names its clip so that it matches the
// first entry here, while a clip from fx() matches none.
constexpr const char* kLines = R"({"lines": [
  {"name": "long_line", "text": "A long line."},
  {"name": "short_line", "text": "Short."},
  {"name": "other_line", "text": "Another line."}
]})";

// A headless mission corner: the announcer with its own source, a subtitle text, and a
// profile in memory. Ten frames a second keeps times readable.
class AnnouncerTest : public ::testing::Test {
 protected:
  AnnouncerTest()
      : world(std::make_unique<engine::FixedStepClock>(0.1)),
        audio(world.service<engine::audio::AudioSystem>()),
        record(*audio.null_backend()),
        store(":memory:") {
    // Has to be in place before make(), because the announcer reads its subtitle setting from the
    // current profile when it starts.
    engine::prefs::ProfileStore::set_current(&store);
    GameManager1::reset_shared_state();
    std::string error;
    EXPECT_TRUE(lines.add_file(kLines, "test.json", error)) << error;
  }
  ~AnnouncerTest() override {
    // The body of a destructor runs before the members go, so the shared pointer is cleared while
    // the store still exists.
    engine::prefs::ProfileStore::set_current(nullptr);
    GameManager1::reset_shared_state();
  }

  // Builds the announcer and runs its first frame (start takes the source).
  P& make() {
    engine::GameObject& o = world.create_object("Announcer");
    source = &o.add<engine::audio::AudioSource>();
    // Keeps the source silent until a request is made, so the record starts with the test's own
    // sounds.
    source->set_play_on_awake(false);
    player = &o.add<P>();
    // The table and the subtitle text are both set before the first frame runs at the end of this
    // method.
    player->set_voice_lines(&lines);
    subtitle = &world.create_object("Subtitle").add<engine::ui::Text>();
    player->subtitle_text = subtitle;
    frames(1);
    return *player;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step();
  }
  double now() const { return world.time().time; }
  // A clip of exactly `seconds`, named the way the clip library names voice lines.
  static ClipPtr line(const std::string& name, float seconds) {
    return AudioClip::tone(voice_clip_name(name), 100.0f, seconds, 0.5f, 1000);
  }
  static ClipPtr fx(const std::string& name, float seconds = 1.0f) {
    return AudioClip::tone(name, 100.0f, seconds, 0.5f, 1000);
  }
  // Every clip field set, each list with one entry so picks are certain.
  void fill_all() {
    P& p = *player;
    // Entry 0 stays empty, so the index equals the number in the clip's name: a request for 2
    // plays mans_2.
    p.mans_left = {nullptr, fx("mans_1"), fx("mans_2"), fx("mans_3")};
    p.dont_waste_bullet = {fx("dont_waste")};
    p.golden_bullet = {fx("golden")};
    p.head_shot = fx("head_shot");
    p.kill_them_all = {fx("kill_all")};
    p.looser = fx("looser");
    p.mission_accom = {fx("accom")};
    p.open_fire = fx("open_fire");
    p.random_military_sound = fx("military");
    p.request_air_support = fx("air_support");
    p.shoot_for_head = fx("shoot_head");
    p.try_again = fx("try_again");
    p.try_some_time = fx("try_some_time");
    p.under_heavy_fire = fx("heavy_fire");
    p.you_are_notgood = fx("not_good");
    p.you_not_forjob = fx("not_for_job");
    p.you_are_spotted = {fx("you_spotted")};
    p.generic_mission_fail = {fx("mission_fail")};
    p.spotted_sound = fx("spotted");
    p.wave_sounds = {fx("wave")};
    p.fire_sound = fx("fire");
    p.barrel_blast = fx("barrel");
    p.fail_music = fx("fail_music");
    p.success_music = fx("success_music");
    p.enemy_die_sound = {fx("die")};
    p.heli_destroy_sound = fx("heli");
  }
  struct Play {
    std::string clip;
    float scale;
  };
  // Keeps the two kinds of record that start a sound, in the order they were made. Other kinds
  // would upset the counts. The names are copied into strings, so a result stays usable after the
  // record is cleared.
  std::vector<Play> plays() const {
    std::vector<Play> out;
    for (const AudioRecord& r : record.records())
      if (r.kind == Kind::OneShot || r.kind == Kind::Play) out.push_back({std::string(r.clip_name()), r.volume_scale});
    return out;
  }
  // Silence and an empty queue, as between two unrelated requests.
  void reset_between_cases() {
    source->stop();
    // Ends the routine in which a queued line waits. That routine would have cleared is_queued, so
    // the flag has to be reset by hand or the slot would stay taken.
    player->stop_all_routines();
    player->is_queued = false;
    // A line counts as started for as long as this is set, even in silence, so it is cleared too.
    player->current_clip = nullptr;
    player->queued_clip = nullptr;
    record.clear();
  }

  // The order of these members matters: audio is taken from the world and record from audio, and
  // members are initialised in the order of declaration.
  engine::World world;
  engine::audio::AudioSystem& audio;
  engine::audio::NullAudioBackend& record;
  engine::prefs::ProfileStore store;
  VoiceLines lines;
  engine::audio::AudioSource* source = nullptr;
  // Filled in by make(), like source and subtitle, and null before that, so fill_all() and
  // reset_between_cases() need make() first. A second make() points all three at new objects.
  P* player = nullptr;
  engine::ui::Text* subtitle = nullptr;
};

TEST_F(AnnouncerTest, TagsItselfAndAnswersTheEndOfMissionMessages) {
  make();
  fill_all();
  // The fixture sets no tag, so finding the object this way proves that the announcer tags itself.
  ASSERT_EQ(world.find_with_tag("interactive_sound"), &player->game_object());
  EXPECT_TRUE(player->game_object().send_message("play_mission_accomplished"));
  EXPECT_TRUE(player->game_object().send_message("play_generic_mission_fail"));
  // No frame runs between the two messages, and still both clips are recorded: these requests do
  // not wait for each other.
  auto p = plays();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].clip, "accom");
  EXPECT_FLOAT_EQ(p[0].scale, 5.0f);
  EXPECT_EQ(p[1].clip, "mission_fail");
  EXPECT_FLOAT_EQ(p[1].scale, 2.0f);
}

// Every request by its message name, from silence: what it plays and how loud.
TEST_F(AnnouncerTest, EachRequestPlaysItsClipsAtItsVolume) {
  make();
  fill_all();
  // Differs from the fixed volumes 1, 2, 3 and 5, so the table shows which requests follow
  // generic_vol.
  player->generic_vol = 0.7f;
  struct Case {
    const char* request;
    engine::Value arg;
    // In the order of playing. Two entries mean that one request starts two sounds, as
    // play_under_heavyfire does with a line at generic_vol and a second clip at full volume.
    std::vector<Play> expected;
  };
  const std::vector<Case> cases = {
      {"play_enemy_die_sound", {}, {{"die", 5}}},
      {"play_mans_left", 2, {{"mans_2", 0.7f}}},
      {"play_fail", {}, {{"fail_music", 1}}},
      {"play_success", {}, {{"success_music", 1}}},
      {"play_looser", {}, {{"looser", 1}}},
      {"play_mission_accomplished", {}, {{"accom", 5}}},
      {"play_random_military_sound", {}, {{"military", 1}}},
      {"play_request_air_support", {}, {{"air_support", 1}}},
      {"play_under_heavyfire", {}, {{"not_for_job", 0.7f}, {"heavy_fire", 1}}},
      {"play_spotted_sound", {}, {{"spotted", 0.7f}, {"spotted", 1}}},
      {"play_generic_mission_fail", {}, {{"mission_fail", 2}}},
      {"play_wave_sound", {}, {{"wave", 2}}},
      {"play_you_spotted", {}, {{"you_spotted", 2}}},
      {"play_dont_waste_bulet", {}, {{"dont_waste", 2}}},
      {"play_golden_shot", {}, {{"golden", 2}}},
      {"play_head_shot", {}, {{"head_shot", 1}}},
      {"play_kill_em_all", {}, {{"kill_all", 2}}},
      {"play_kill_them_all", {}, {{"kill_all", 2}}},
      {"barrel_shot_sound", {}, {{"barrel", 1}}},
      {"heli_destroy_sound_func", {}, {{"heli", 3}}},
      {"play_open_fire", {}, {{"open_fire", 0.7f}}},
      {"play_youare_notforjob", {}, {{"not_for_job", 0.7f}}},
      {"play_youare_notgood", {}, {{"not_good", 0.7f}}},
      {"play_shoot_for_head", {}, {{"shoot_head", 0.7f}}},
      {"play_try_again", {}, {{"try_again", 0.7f}}},
      {"try_some_othertime", {}, {{"try_some_time", 0.7f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    // Without this, a line still sounding from an earlier row would make the next generic_vol
    // request wait, and its row would record no sound.
    reset_between_cases();
    ASSERT_TRUE(player->game_object().send_message(c.request, c.arg));
    auto p = plays();
    // Ends the test on a wrong count, before the loop could index past the shorter list.
    ASSERT_EQ(p.size(), c.expected.size());
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_EQ(p[i].clip, c.expected[i].clip);
      EXPECT_FLOAT_EQ(p[i].scale, c.expected[i].scale);
    }
  }
}

TEST_F(AnnouncerTest, TwoQueuedRequestsDuringALineTheFirstWaitsTheLinesFullLengthTheSecondPlaysAtOnce) {
  make();
  fill_all();
  // Two seconds long, so that the requests made after 0.5 s clearly fall inside the line.
  player->open_fire = fx("open_fire", 2.0f);
  player->play_open_fire();  // nothing started yet: plays at once
  EXPECT_EQ(player->current_clip, player->open_fire);
  frames(5);  // half a second into the two-second line
  ASSERT_TRUE(source->is_playing());
  // Drops the opening line from the record, so the counts below cover the two later requests
  // alone.
  record.clear();

  const double asked = now();
  player->play_try_again();
  EXPECT_TRUE(player->is_queued);
  EXPECT_EQ(player->queued_clip, player->try_again);
  EXPECT_TRUE(plays().empty());

  player->play_shoot_for_head();  // one line already waits
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].clip, "shoot_head");
  // The line that could not wait becomes the current one, yet the waiting line keeps its slot and
  // is still played later.
  EXPECT_EQ(player->current_clip, player->shoot_for_head);
  EXPECT_TRUE(player->is_queued);

  // 30 frames are 3 s, well past the 2 s that the waiting line needs.
  frames(30);
  auto p = plays();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].clip, "try_again");
  EXPECT_FLOAT_EQ(p[1].scale, player->generic_vol);
  // Two seconds after the request, not the 1.5 s left of the line; within one frame.
  const double waited = record.last(Kind::OneShot)->time - asked;
  // A wait can end only on a frame, hence the upper limit of one 0.1 s step more. The tiny margins
  // absorb the rounding of summed steps.
  EXPECT_GE(waited, 2.0 - 1e-6);
  EXPECT_LE(waited, 2.1 + 1e-6);
  EXPECT_FALSE(player->is_queued);
  EXPECT_EQ(player->current_clip, player->try_again);
}

TEST_F(AnnouncerTest, AQueuedRequestPlaysAtOnceWhenNothingPlaysOrNoLineWasStarted) {
  make();
  fill_all();
  // Busy with an effect, but no line was ever started: no reason to wait.
  player->play_fail();
  ASSERT_TRUE(source->is_playing());
  player->play_try_again();
  // Waiting takes two conditions: the source is sounding and a line has been started. Here the
  // second is missing; in the next part it is the first.
  EXPECT_FALSE(player->is_queued);
  EXPECT_EQ(plays().back().clip, "try_again");

  // A line was started, but it and the effect are over.
  frames(15);
  // 15 frames are 1.5 s, so the 1 s clips have ended.
  ASSERT_FALSE(source->is_playing());
  player->play_open_fire();
  EXPECT_FALSE(player->is_queued);
  EXPECT_EQ(plays().back().clip, "open_fire");
}

TEST_F(AnnouncerTest, MutedNothingPlaysNothingQueuesNothingIsDrawn) {
  make();
  fill_all();
  player->open_fire = fx("open_fire", 2.0f);
  // Started while the sound is still on, so the later requests meet a busy source and a current
  // line, the very state in which a line would queue if mute were not checked first.
  player->play_open_fire();
  frames(2);
  record.clear();
  GameManager1::isSoundMute = true;
  // A copy of the generator's state. If no request draws a number, the copy and the original still
  // give the same next value at the end.
  engine::Random before = engine::Random::global();
  engine::Log::Capture log;

  const char* requests[] = {"play_enemy_die_sound",      "play_fail",
                            "play_success",              "play_looser",
                            "play_mission_accomplished", "play_random_military_sound",
                            "play_request_air_support",  "play_under_heavyfire",
                            "play_spotted_sound",        "play_generic_mission_fail",
                            "play_wave_sound",           "play_you_spotted",
                            "play_dont_waste_bulet",     "play_golden_shot",
                            "play_head_shot",            "play_kill_em_all",
                            "play_kill_them_all",        "barrel_shot_sound",
                            "play_fire_sound",           "heli_destroy_sound_func",
                            "play_open_fire",            "play_youare_notforjob",
                            "play_youare_notgood",       "play_shoot_for_head",
                            "play_try_again",            "try_some_othertime"};
  for (const char* r : requests) player->game_object().send_message(r);
  player->play_mans_left(1);
  player->play_mans_left(99);  // muted: not even the complaint
  // The shot sounds one time in three, so one silent call would prove little. Twenty in a row
  // would stay silent by luck with a chance of about 0.0003.
  for (int i = 0; i < 20; ++i) player->play_fire_sound();
  player->generic_player(player->head_shot);

  EXPECT_TRUE(plays().empty());
  EXPECT_FALSE(player->is_queued);
  EXPECT_EQ(player->current_clip, player->open_fire);
  // A queued line waits inside a routine, so a count of zero shows that none was started.
  EXPECT_EQ(player->running_routine_count(), 0u);
  EXPECT_EQ(engine::Random::global().next_u64(), before.next_u64());
  EXPECT_TRUE(log.lines().empty());
}

// Tries both ways of being busy, first a line and then an effect. The golden shot is dropped and
// not put off: a delayed one would push the final count above 1.
TEST_F(AnnouncerTest, GoldenShotOnlyFromASilentSource) {
  make();
  fill_all();
  player->head_shot = fx("head_shot", 1.0f);
  player->play_head_shot();
  player->play_golden_shot();
  EXPECT_EQ(record.plays_of("golden"), 0u);

  frames(11);  // the line is over; an effect now keeps the source busy
  ASSERT_FALSE(source->is_playing());
  player->play_looser();
  player->play_golden_shot();
  EXPECT_EQ(record.plays_of("golden"), 0u);

  // 11 frames of 0.1 s outlast the 1 s clip by one frame.
  frames(11);
  ASSERT_FALSE(source->is_playing());
  player->play_golden_shot();
  EXPECT_EQ(record.plays_of("golden"), 1u);
}

TEST_F(AnnouncerTest, MansLeftPlaysSetEntriesAndComplainsAboutAnythingElse) {
  make();
  fill_all();  // entries 1..3, entry 0 empty
  player->mans_left.push_back(nullptr);  // entry 4 present but empty
  const std::string complaint = "check mans left array! there is a problem";
  struct Case {
    int no;
    const char* plays;  // null: nothing, with the complaint
  };
  // The list holds entries 0 to 4, so 5 is the first index past its end and -1 lies below its
  // start. Those two and the empty entries 0 and 4 have to end in the same complaint.
  const Case cases[] = {{1, "mans_1"}, {3, "mans_3"}, {0, nullptr}, {4, nullptr}, {5, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.no);
    record.clear();
    // A new capture for each row, so a complaint from an earlier row cannot count for this one.
    engine::Log::Capture log;
    player->play_mans_left(c.no);
    if (c.plays) {
      ASSERT_EQ(plays().size(), 1u);
      EXPECT_EQ(plays()[0].clip, c.plays);
      EXPECT_FALSE(log.contains(complaint));
    } else {
      EXPECT_TRUE(plays().empty());
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_NE(log.lines()[0].find(complaint), std::string::npos) << log.lines()[0];
    }
  }
}

TEST_F(AnnouncerTest, EmptyListsAndMissingClipsPlayNothingAndDrawNothing) {
  make();  // nothing set
  // An empty list has to be noticed before the pick. A number drawn for nothing would shift the
  // shared sequence for everything that draws after it.
  engine::Random before = engine::Random::global();
  player->play_enemy_die_sound();
  player->play_mission_accomplished();
  player->play_generic_mission_fail();
  player->play_wave_sound();
  player->play_you_spotted();
  player->play_dont_waste_bulet();
  player->play_golden_shot();
  player->play_kill_em_all();
  player->play_head_shot();
  player->play_fail();
  EXPECT_TRUE(plays().empty());
  EXPECT_EQ(engine::Random::global().next_u64(), before.next_u64());

  // A missing line takes neither the queue's slot nor the current line's place.
  player->open_fire = fx("open_fire", 2.0f);
  player->play_open_fire();
  player->play_try_again();  // try_again is not set
  EXPECT_FALSE(player->is_queued);
  EXPECT_EQ(player->current_clip, player->open_fire);
  player->play_shoot_for_head();  // not set either; the next real line still queues
  player->you_are_notgood = fx("not_good");
  // This line finds open_fire sounding and the slot free, so it has to wait. Had one of the
  // missing clips taken the slot, it would have played at once.
  player->play_youare_notgood();
  EXPECT_TRUE(player->is_queued);
}

TEST_F(AnnouncerTest, RandomPicksCoverTheListAndFollowTheGameSeed) {
  make();
  fill_all();
  player->wave_sounds = {fx("wave_a"), fx("wave_b"), fx("wave_c")};
  auto picks = [&] {
    record.clear();
    // The same seed before each run has to give the same 60 picks. A pick from another source of
    // randomness would make the two strings differ.
    engine::Random::global().seed_with(42);
    std::string seen;
    for (int i = 0; i < 60; ++i) {
      player->play_wave_sound();
      // The last letter of the clip's name, a, b or c, records which entry was picked.
      seen += record.last(Kind::OneShot)->clip_name().back();
    }
    return seen;
  };
  const std::string first = picks();
  EXPECT_EQ(picks(), first);
  // With a fixed seed the picks repeat from run to run, so this check does not depend on luck.
  for (char c : {'a', 'b', 'c'}) EXPECT_NE(first.find(c), std::string::npos) << c;
}

TEST_F(AnnouncerTest, FireSoundPlaysOneTimeInThreeAtAQuietRandomVolume) {
  make();
  fill_all();
  engine::Random::global().seed_with(7);
  // Starts as a copy of the seeded generator and is drawn in step with it: one draw for each call,
  // and a second for the volume when the shot sounds. An extra draw or another order in
  // play_fire_sound would break the match.
  engine::Random expected = engine::Random::global();
  const int calls = 600;
  int played = 0;
  for (int i = 0; i < calls; ++i) {
    const size_t before = record.total();
    player->play_fire_sound();
    const bool plays_now = expected.range(0, 3) == 0;
    ASSERT_EQ(record.total() - before, plays_now ? 1u : 0u) << "call " << i;
    // A silent call draws no volume, so the copy must not draw one either, or the two generators
    // would drift apart.
    if (!plays_now) continue;
    ++played;
    const float volume = expected.range(0.01f, 0.5f);
    const AudioRecord* r = record.last(Kind::OneShot);
    EXPECT_EQ(r->clip_name(), "fire");
    EXPECT_FLOAT_EQ(r->volume_scale, volume);
    EXPECT_GE(r->volume_scale, 0.01f);
    EXPECT_LE(r->volume_scale, 0.5f);
  }
  // A third of 600 is 200, so 141 to 259 played shots pass.
  EXPECT_GT(played, calls / 3 - 60);
  EXPECT_LT(played, calls / 3 + 60);
}

TEST_F(AnnouncerTest, SubtitleShowsTheLineWhilePlayingAndClearsWhenItEnds) {
  make();
  player->head_shot = line("long_line", 1.0f);
  player->play_head_shot();
  EXPECT_EQ(subtitle->text(), "A long line.");
  // 0.9 s is still inside the 1 s line; the two frames after the next check bring it to 1.1 s,
  // past the end.
  frames(9);
  EXPECT_EQ(subtitle->text(), "A long line.");
  frames(2);
  EXPECT_EQ(subtitle->text(), "");
}

TEST_F(AnnouncerTest, SubtitleIsReplacedByTheNextLineAndEffectsNeverShowOrKeepIt) {
  make();
  player->random_military_sound = line("long_line", 2.0f);
  player->request_air_support = line("short_line", 0.5f);
  player->fail_music = line("other_line", 3.0f);  // an effect, even with words in the table
  player->play_random_military_sound();
  // Starts while the long line is still sounding, and the subtitle goes to the line started last.
  player->play_request_air_support();
  EXPECT_EQ(subtitle->text(), "Short.");
  player->play_fail();
  EXPECT_EQ(subtitle->text(), "Short.");
  // The short line ends while the long line and the effect still play: its words go.
  frames(7);
  // After 0.7 s the 0.5 s line is over, but the 2 s line and the 3 s effect go on. The words must
  // therefore follow the length of their own line and not wait for the source to fall silent.
  ASSERT_TRUE(source->is_playing());
  EXPECT_EQ(subtitle->text(), "");

  // A clip the table does not know leaves the shown line up.
  player->play_random_military_sound();
  player->head_shot = fx("unknown_words");
  player->play_head_shot();
  EXPECT_EQ(subtitle->text(), "A long line.");
}

TEST_F(AnnouncerTest, AQueuedLineIsSubtitledWhenItStarts) {
  make();
  player->open_fire = line("long_line", 1.0f);
  player->try_again = line("other_line", 1.0f);
  player->play_open_fire();
  // This line goes into the queue, so its words must not replace those of the line now being
  // heard.
  player->play_try_again();
  EXPECT_EQ(subtitle->text(), "A long line.");
  // 1.1 s covers the 1 s wait for the first line. The next 11 frames then outlast the second line,
  // which is 1 s long as well.
  frames(11);
  EXPECT_EQ(subtitle->text(), "Another line.");
  frames(11);
  EXPECT_EQ(subtitle->text(), "");
}

TEST_F(AnnouncerTest, SubtitleGoesWithTheAnnouncer) {
  make();
  player->head_shot = line("long_line", 3.0f);
  player->play_head_shot();
  ASSERT_EQ(subtitle->text(), "A long line.");
  // The 3 s line has only just begun and no frame runs before the check, so the words have to be
  // cleared by the deactivation itself and not by a later update.
  player->game_object().set_active(false);
  EXPECT_EQ(subtitle->text(), "");
}

// The profile setting, read when the announcer starts: 0 is off; 1 or nothing is on.
TEST_F(AnnouncerTest, SubtitlesFollowTheProfileSetting) {
  struct Case {
    const char* label;
    std::function<void(engine::prefs::ProfileStore&)> set;
    bool on;
  };
  const Case cases[] = {
      {"absent", [](auto&) {}, true},
      {"1", [](auto& s) { s.set_int(kSubtitlesKey, 1); }, true},
      {"0", [](auto& s) { s.set_int(kSubtitlesKey, 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Empties the profile, so the first row really has no setting and no row inherits the value of
    // the one before.
    store.delete_all();
    c.set(store);
    make();
    EXPECT_EQ(player->subtitles, c.on);
    player->head_shot = line("long_line", 1.0f);
    player->play_head_shot();
    EXPECT_EQ(record.plays_of(voice_clip_name("long_line")), 1u);  // heard either way
    EXPECT_EQ(subtitle->text(), c.on ? "A long line." : "");
    // Each row makes its own announcer, so the old one goes first. The 12 frames, 1.2 s, outlast
    // the 1 s line before the record is cleared for the next row.
    world.destroy(player->game_object());
    frames(12);
    record.clear();
  }
}

TEST_F(AnnouncerTest, EveryFieldIsReachableByName) {
  make();
  const auto& info = engine::class_info_of<P>();
  EXPECT_EQ(info.name(), "interactive_sound_player");
  // The spellings belong to the interface, odd ones included: a field renamed in its registration
  // would no longer be found by whoever asks for the old name.
  for (const char* f :
       {"audio_player", "mans_left", "dont_waste_bullet", "golden_bullet", "head_shot", "kill_them_all", "looser",
        "mission_accom", "open_fire", "random_military_sound", "request_air_support", "shoot_for_head", "try_again",
        "try_some_time", "under_heavy_fire", "you_are_notgood", "you_not_forjob", "you_are_spotted",
        "generic_mission_fail", "spotted_sound", "wave_sounds", "fire_sound", "generic_vol", "is_queued",
        "queued_clip", "current_clip", "barrel_blast", "fail_music", "success_music", "enemy_die_sound",
        "heli_destroy_sound", "subtitle_text", "subtitles"})
    EXPECT_NE(info.find_field(f), nullptr) << f;
  // The queue's two steps are reachable too: the sequence by its name.
  fill_all();
  ASSERT_NE(info.find_method("generic_player"), nullptr);
  ASSERT_NE(info.find_method("play_queued"), nullptr);
  player->queued_clip = player->open_fire;
  // Builds the waiting state by hand, with the clip in place and the slot taken, as a queued
  // request would leave it.
  player->is_queued = true;
  // The argument is the wait in seconds. 0.3 s takes three frames, and the five that follow leave
  // some room.
  player->game_object().send_message("play_queued", 0.3f);
  frames(5);
  // The routine gives the slot back itself once it has played the line; otherwise no later line
  // could wait.
  EXPECT_FALSE(player->is_queued);
  EXPECT_EQ(record.plays_of("open_fire"), 1u);
}

}  // namespace
