#include <gtest/gtest.h>

#include "engine/log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests read the log through captures; standard error stays quiet unless asked for.
  if (!std::getenv("RAVELIN_TEST_LOG")) engine::Log::set_stderr(false);
  return RUN_ALL_TESTS();
}
