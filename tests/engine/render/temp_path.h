#pragma once
// Scratch files for the render tests, under the build's test folder.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace test {

inline std::string temp_path(const std::string& name) {
  const char* base = std::getenv("RAVELIN_TEST_TMP");
  std::filesystem::path dir = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
                              "render";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

}  // namespace test
