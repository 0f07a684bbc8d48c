#include "engine/audio/baked_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/bake_cache.h"

namespace engine::audio {
namespace {

TEST(BakedClip, ASoundIsMadeOnceAndReadBackWholeAndAWrongFileIsRemade) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / ("baked-clip-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  BakeCache cache("build-a");
  cache.set_folder(folder.string());
  int makes = 0;
  auto make = [&] {
    ++makes;
    return AudioClip::from_samples("announcer/fail_music", {1, -2, 300, -32768, 32767, 0}, 2, 22050);
  };
  const ClipPtr first = baked_clip(cache, "fail_music", "", make);
  const ClipPtr again = baked_clip(cache, "fail_music", "", make);
  ASSERT_TRUE(first && again);
  EXPECT_EQ(makes, 1);
  EXPECT_EQ(again->name(), "announcer/fail_music");
  EXPECT_EQ(again->channels(), 2);
  EXPECT_EQ(again->sample_rate(), 22050);
  EXPECT_EQ(again->frames(), 3u);
  // Read back, it holds its samples only once asked for them (played).
  EXPECT_FALSE(again->samples_loaded());
  EXPECT_EQ(again->samples(), first->samples());
  EXPECT_TRUE(again->samples_loaded());

  // A file gone before the first play: the clip keeps its length, in silence.
  const ClipPtr orphan = baked_clip(cache, "fail_music", "", make);
  std::filesystem::remove(cache.path_for("fail_music"));
  EXPECT_EQ(orphan->samples(), std::vector<int16_t>(6, 0));
  EXPECT_EQ(makes, 1);
  baked_clip(cache, "fail_music", "", make);  // made and stored again
  EXPECT_EQ(makes, 2);

  // Sound and intact file, but bytes that are no sound (too short, three channels): made again.
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{1, 0, 0, 0, 2},
                                            std::vector<uint8_t>{3, 0, 0, 0, 0x22, 0x56, 0, 0, 0, 0, 0, 0, 1, 0}}) {
    cache.store("fail_music", "", bytes);
    EXPECT_EQ(baked_clip(cache, "fail_music", "", make)->samples(), first->samples());
  }
  EXPECT_EQ(makes, 4);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::audio
