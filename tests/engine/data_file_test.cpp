#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/data_entry.h"

namespace fs = std::filesystem;

namespace {

std::string fault_of(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

// What stands where a data file should be: each refused with the path and the reason.
TEST(DataFile, ReadingRefusesWhatIsNotAReadableFileOfSaneSize) {
  char tmpl[] = "/tmp/ravelin-data-file-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  std::ofstream(dir / "small.json") << "{\"a\": 1}";
  std::ofstream(dir / "big.json") << std::string(100, ' ');
  fs::create_directory(dir / "folder.json");
  const struct {
    fs::path path;
    size_t limit;
    const char* fault;  // empty: read
  } cases[] = {
      {dir / "small.json", 16, ""},
      {dir / "big.json", 100, ""},  // the limit itself is allowed
      {dir / "big.json", 99, ": is larger than 99 bytes"},
      {dir / "absent.json", 16, ": cannot be read: "},
      {dir / "folder.json", 16, ": is not a file"},
      {"/dev/zero", 16, ": is not a file"},  // a device would never end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const std::string fault = fault_of([&] { engine::read_text_file(c.path.string(), c.limit); });
    if (!*c.fault) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_EQ(fault.rfind(c.path.string() + c.fault, 0), 0u) << fault;
    }
  }
  EXPECT_EQ(engine::read_text_file((dir / "small.json").string()), "{\"a\": 1}");
  fs::remove_all(dir);
}

TEST(DataFile, EveryFaultOfAReaderNamesItsSource) {
  EXPECT_EQ(fault_of([] { engine::parse_data(" \n\t", "levels.json"); }), "levels.json: is empty");
  EXPECT_EQ(fault_of([] { engine::parse_data("{", "levels.json"); }).rfind("levels.json: not valid JSON", 0), 0u);
  // A reader that slips into the JSON library's own type error still names the file.
  const std::string slip = fault_of([] {
    engine::naming_faults("weapons.json", [] { return nlohmann::json::parse("[1]").at(0).get<std::string>(); });
  });
  EXPECT_EQ(slip.rfind("weapons.json: ", 0), 0u) << slip;
  // Its own messages pass through unchanged.
  EXPECT_EQ(fault_of([] {
              engine::naming_faults("x.json", []() -> int { throw std::runtime_error("x.json: waves is missing"); });
            }),
            "x.json: waves is missing");
}

}  // namespace
