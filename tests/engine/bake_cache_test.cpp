/*
 * Checks that pictures and byte blobs survive a trip through BakeCache's files, and that a stored
 * entry is used only when it still fits the request. The fixture points a cache at a folder of its
 * own, and its image helper hands the cache a callback that raises a counter, so a test tells a
 * hit from a miss by whether the count moved. Some tests open a second cache on the same folder;
 * others damage the stored file behind the cache's back or make the folder impossible to create.
 */
#include "engine/bake_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class BakeCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id together keep tests running in parallel out of each other's
    // folders.
    folder = std::filesystem::path(::testing::TempDir()) /
             ("bake-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    cache.set_folder(folder.string());
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A picture whose every pixel differs, so a shifted or cut read-back shows.
  static Image gradient(int w, int h) {
    Image img(w, h);
    // Byte 0 is 3, byte 1 is 10, byte 36 is 255 and byte 37 wraps to 6. As 7 shares no factor with
    // 256, values repeat only after 256 bytes.
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(i * 7 + 3);
    return img;
  }

  // Makes the picture through the cache, counting how often it was drawn.
  Image image(const BakeCache& c, const std::string& name, const std::string& input, int& draws, int w = 5, int h = 3) {
    return c.image(name, input, [&] {
      ++draws;
      return gradient(w, h);
    });
  }

  std::filesystem::path folder;
  BakeCache cache{"build-a"};
};

TEST_F(BakeCacheTest, APictureIsDrawnOnceAndReadBackTheSame) {
  int draws = 0;
  const Image first = image(cache, "hud/jet", "5x3", draws);
  const Image again = image(cache, "hud/jet", "5x3", draws);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(again.width, 5);
  EXPECT_EQ(again.height, 3);
  EXPECT_EQ(again.rgba, first.rgba);
  EXPECT_EQ(again.rgba, gradient(5, 3).rgba);
  // The name is made safe for a file name and stays inside the folder.
  EXPECT_EQ(std::filesystem::path(cache.path_for("hud/jet")).parent_path(), folder);
  EXPECT_EQ(std::filesystem::path(cache.path_for("../x")).parent_path(), folder);
}

TEST_F(BakeCacheTest, OtherInputOtherNameOrAnotherBuildDrawAgain) {
  int draws = 0;
  image(cache, "lens", "1024", draws);
  struct Case {
    const char* what;
    std::string identity, name, input;
  };
  // Each row changes one thing from the entry stored just before it, starting from build-a, lens,
  // 1024 above. Reordering the rows would blur which change caused the miss.
  const Case cases[] = {
      {"other input", "build-a", "lens", "512"},
      {"another build of the program", "build-b", "lens", "512"},
      {"other name", "build-b", "lens2", "512"},
  };
  for (const Case& c : cases) {
    BakeCache other(c.identity);
    other.set_folder(folder.string());
    int before = draws;
    image(other, c.name, c.input, draws);
    EXPECT_EQ(draws, before + 1) << c.what;
    image(other, c.name, c.input, draws);
    EXPECT_EQ(draws, before + 1) << c.what << ": stored for next time";
  }
}

TEST_F(BakeCacheTest, ADamagedFileIsIgnoredAndReplaced) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  // Offsets near the end are taken from the file's size, so they hold whatever the header's
  // length. In the last row byte 15 is the final one of the eight from offset 8; as the top byte
  // of a little-endian 64-bit number, 0x7f gives more than 9e18.
  const Case cases[] = {
      {"empty", [](std::string& f) { f.clear(); }},
      {"cut in the header", [](std::string& f) { f.resize(12); }},
      {"cut in the pixels", [](std::string& f) { f.resize(f.size() - 9); }},
      {"a pixel flipped", [](std::string& f) { f[f.size() - 20] ^= 0x40; }},
      {"the size trailer changed", [](std::string& f) { f[f.size() - 8] ^= 0x01; }},
      {"bytes appended", [](std::string& f) { f += "xyz"; }},
      {"another magic", [](std::string& f) { f[0] = 'X'; }},
      {"a huge size field", [](std::string& f) { f[8 + 7] = 0x7f; }},
  };
  for (const Case& c : cases) {
    int draws = 0;
    const std::string name = "blood";
    const std::string path = cache.path_for(name);
    // The previous row left a good file under this same name and input, which would make the first
    // call below a hit and the count one short.
    std::filesystem::remove(path);
    image(cache, name, "in", draws);
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.damage(bytes);
    {
      // The braces close the stream, so the damaged bytes are on disk before the cache reads them.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    const Image read = image(cache, name, "in", draws);
    // One draw filled the file and the second replaced the damaged one.
    EXPECT_EQ(draws, 2) << c.what;
    EXPECT_EQ(read.rgba, gradient(5, 3).rgba) << c.what;
    image(cache, name, "in", draws);
    EXPECT_EQ(draws, 2) << c.what << ": the file was replaced";
  }
}

TEST_F(BakeCacheTest, BytesRoundTripAndNothingIsKeptWithoutAFolderOrAnIdentity) {
  const std::vector<uint8_t> bytes = {1, 2, 3, 0, 255};
  cache.store("clip", "44100", bytes);
  EXPECT_EQ(cache.find("clip", "44100"), bytes);
  EXPECT_FALSE(cache.find("clip", "22050"));
  EXPECT_FALSE(std::filesystem::exists(cache.path_for("clip") + ".partial"));

  BakeCache memory_only("build-a");
  int draws = 0;
  image(memory_only, "x", "", draws);
  image(memory_only, "x", "", draws);
  EXPECT_EQ(draws, 2);

  // A program linked without a build id could not tell its own pictures from an older build's.
  BakeCache anonymous("");
  anonymous.set_folder(folder.string());
  EXPECT_EQ(anonymous.folder(), "");
  EXPECT_FALSE(program_build_id().empty()) << "the build links with a GNU build id";
}

TEST_F(BakeCacheTest, AnUnwritableFolderStillGivesThePicture) {
  // A plain file stands where a parent directory is needed, so creating the folder fails even for
  // root, whom permission bits would not stop. It lies beside the fixture's folder, so TearDown
  // misses it and the test removes it itself.
  const std::filesystem::path file = folder.string() + "-file";
  { std::ofstream(file) << "not a folder"; }
  BakeCache blocked("build-a");
  blocked.set_folder((file / "sub").string());
  int draws = 0;
  EXPECT_EQ(image(blocked, "x", "", draws).rgba, gradient(5, 3).rgba);
  EXPECT_EQ(image(blocked, "x", "", draws).rgba, gradient(5, 3).rgba);
  EXPECT_EQ(draws, 2);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine
