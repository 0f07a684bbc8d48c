/*
 * Writes small files into a temporary folder and checks that mapping one yields its exact bytes,
 * that a move hands the mapping over, and that a bad path or size gives no mapping but a fitting
 * message.
 */
#include "engine/mapped_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(MappedFile, MapsAFileWholeAndRefusesWhatCannotBeMapped) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / ("mapped-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of its statement, so the text is written out before the
  // path is returned.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  const std::string text = "glyf cmap hmtx kern";
  std::string error;
  {
    auto mapped = engine::MappedFile::open(write("font.ttf", text), 1024, error);
    ASSERT_TRUE(mapped) << error;
    engine::MappedFile moved = std::move(*mapped);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(moved.bytes().data()), moved.bytes().size()), text);
    EXPECT_TRUE(mapped->bytes().empty()) << "the moved-from mapping holds nothing";
  }
  struct Case {
    const char* what;
    std::string path;
    size_t max;
    const char* says;
  };
  // The 19 bytes that map under a limit of 1024 are refused under 8.
  const Case cases[] = {
      {"missing", (dir / "none.ttf").string(), 1024, "cannot open"},
      {"a folder", dir.string(), 1024, "not a regular file"},
      {"empty", write("empty.ttf", ""), 1024, "out of range"},
      {"too large", write("large.ttf", text), 8, "out of range"},
  };
  for (const Case& c : cases) {
    // Cleared so that the previous case's message cannot satisfy this search.
    error.clear();
    EXPECT_FALSE(engine::MappedFile::open(c.path, c.max, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
