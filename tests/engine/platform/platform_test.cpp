/*
 * Exercises the Platform service through a fresh World per test: which addresses open_url accepts,
 * what it logs when it refuses, and how device settings are kept and limited. The fixture tests
 * use a recording backend that notes addresses and vibrations instead of acting on them. The
 * DesktopBackend tests start child processes and wait for them with reap(true) before they read an
 * exit status or look for side effects.
 */
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/platform/desktop_backend.h"
#include "engine/world.h"

using namespace engine;
using namespace engine::platform;

namespace {

class PlatformTest : public testing::Test {
 protected:
  World world;
  // Members initialise in declaration order, so world has to stay above this reference, which is
  // taken from it.
  Platform& platform = world.service<Platform>();
};

TEST_F(PlatformTest, AllowedAddressesAreRecordedNotLaunchedWhenHeadless) {
  const std::vector<std::string> urls = {
      "https://play.google.com/store/apps/details?id=com.example.game",
      "http://example.com/privacy.html",
      "HTTPS://example.com/",
      "market://details?id=com.example.game",
      "amzn://apps/android?p=com.example.game",
  };
  // Stops the test here on null, because the later checks go through this pointer.
  ASSERT_NE(platform.recording(), nullptr);
  Log::Capture log;
  for (const auto& url : urls) EXPECT_TRUE(platform.open_url(url)) << url;
  EXPECT_EQ(platform.recording()->opened_urls(), urls);
  EXPECT_TRUE(log.contains("platform: open market://details?id=com.example.game (headless)"));
}

TEST_F(PlatformTest, ForbiddenAddressesAreRefusedWithALogLine) {
  struct Case {
    std::string url;
    const char* reason;
  };
  const Case cases[] = {
      {"javascript:alert(1)", "scheme \"javascript\" is not allowed"},
      {"file:///etc/passwd", "scheme \"file\" is not allowed"},
      {"intent://scan/#Intent;scheme=zxing;end", "scheme \"intent\" is not allowed"},
      {"ftp://example.com/x", "scheme \"ftp\" is not allowed"},
      {"", "empty address"},
      {"example.com/page", "no scheme"},
      {"-https://example.com", "no scheme"},
      {"https:example.com", "lacks \"//\""},
      {"https://", "no host"},
      {"https:///path", "no host"},
      {"market://", "store address is empty"},
      {"https://example.com/a b", "space, control or non-ASCII"},
      {"https://example.com/\n--option", "space, control or non-ASCII"},
      {"https://ex\xC3\xA4mple.com/", "space, control or non-ASCII"},
      {"https://example.com/" + std::string(5000, 'a'), "longer than"},
  };
  for (const Case& c : cases) {
    // A new capture per case keeps a line logged for an earlier address from satisfying this one.
    Log::Capture log;
    EXPECT_FALSE(platform.open_url(c.url)) << c.url;
    EXPECT_TRUE(log.contains("platform: refused to open")) << c.url;
    EXPECT_TRUE(log.contains(c.reason)) << c.url << " -> " << (log.lines().empty() ? "" : log.lines().back());
  }
  EXPECT_TRUE(platform.recording()->opened_urls().empty());
}

TEST_F(PlatformTest, RefusedAddressesAreLoggedInAPrintableForm) {
  Log::Capture log;
  EXPECT_FALSE(platform.open_url("bad\x1b[31m:x"));
  ASSERT_FALSE(log.lines().empty());
  // The raw escape byte must not reach the log, where a terminal would act on it; the next check
  // wants it spelled out as the four characters \x1b.
  EXPECT_EQ(log.lines().back().find('\x1b'), std::string::npos);
  EXPECT_TRUE(log.contains("\\x1b"));
}

TEST_F(PlatformTest, VibrationIsRecorded) {
  platform.vibrate();
  platform.vibrate();
  EXPECT_EQ(platform.recording()->vibrations(), 2);
}

TEST_F(PlatformTest, DeviceStateIsKept) {
  EXPECT_EQ(platform.orientation(), ScreenOrientation::LandscapeLeft);
  platform.set_orientation(ScreenOrientation::AutoRotation);
  EXPECT_EQ(platform.orientation(), ScreenOrientation::AutoRotation);

  EXPECT_EQ(platform.sleep_timeout(), kSystemSleepSetting);
  platform.set_sleep_timeout(kNeverSleep);
  EXPECT_EQ(platform.sleep_timeout(), kNeverSleep);
  platform.set_sleep_timeout(30);
  EXPECT_EQ(platform.sleep_timeout(), 30);
  Log::Capture log;
  // A rejected value has to leave the previous 30 in place, not return to the system setting.
  platform.set_sleep_timeout(-7);
  EXPECT_EQ(platform.sleep_timeout(), 30);
  EXPECT_TRUE(log.contains("ignored sleep timeout -7"));
}

TEST_F(PlatformTest, TargetFrameRateKeepsTheDefaultForNonPositiveValues) {
  struct Case {
    int asked, kept;
  };
  EXPECT_EQ(platform.target_frame_rate(), -1);
  // The cases run in order on one platform. Asking for 0 right after 30 gives -1, so a
  // non-positive value restores the default rather than keeping the last rate, and 100000 is
  // capped at 1000.
  for (Case c : {Case{60, 60}, Case{30, 30}, Case{0, -1}, Case{-1, -1}, Case{-30, -1}, Case{100000, 1000}}) {
    platform.set_target_frame_rate(c.asked);
    EXPECT_EQ(platform.target_frame_rate(), c.kept) << c.asked;
  }
}

TEST_F(PlatformTest, QuitIsARequestTheFrameLoopReads) {
  EXPECT_FALSE(platform.quit_requested());
  platform.request_quit();
  // The request must still be readable after a complete step, since the loop looks at it between
  // frames.
  world.step();
  EXPECT_TRUE(platform.quit_requested());
}

TEST_F(PlatformTest, BuildFlavourFollowsTheBuild) {
#if defined(EXPECT_DEVELOPMENT_BUILD)
  const BuildFlavour expected = BuildFlavour::Development;
#else
  const BuildFlavour expected = BuildFlavour::Release;
#endif
  EXPECT_EQ(compiled_flavour(), expected);
  EXPECT_EQ(platform.flavour(), expected);
  // The compiled flavour is only the starting value; setting it at run time overrides it,
  // whichever build this is.
  platform.set_flavour(BuildFlavour::Development);
  EXPECT_TRUE(platform.is_development_build());
}

// The desktop backend with a harmless program standing in for xdg-open.
TEST(DesktopBackend, StartsTheOpenerDirectlyAndReapsIt) {
  struct Case {
    const char* opener;
    int exit_status;
  };
  for (Case c : {Case{"true", 0}, Case{"false", 1}}) {
    DesktopBackend backend(c.opener);
    ASSERT_TRUE(backend.open_url("https://example.com/")) << c.opener;
    // A child stays counted until it is reaped, even if it has already exited, so this check does
    // not depend on timing.
    EXPECT_EQ(backend.running_children(), 1u);
    backend.reap(true);
    EXPECT_EQ(backend.running_children(), 0u);
    EXPECT_EQ(backend.last_exit_status(), c.exit_status) << c.opener;
  }
}

TEST(DesktopBackend, NoShellEverSeesTheAddress) {
  const char* tmp = std::getenv("RAVELIN_TEST_TMP");
  auto dir = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string());
  std::filesystem::create_directories(dir);
  auto marker = dir / ("shell-ran-" + std::to_string(::getpid()));
  // Clears a marker left by an earlier run with the same process id; otherwise the last check
  // could fail for no reason.
  std::filesystem::remove(marker);

  World world;
  auto& platform = world.service<Platform>();
  platform.set_backend(std::make_unique<DesktopBackend>("true"));
  // The platform owns the backend once it is set, so the test reaches it again through the base
  // reference to call reap.
  auto* backend = dynamic_cast<DesktopBackend*>(&platform.backend());
  ASSERT_NE(backend, nullptr);
  // Holds three shell forms, $(...), backquotes and a semicolon, each of which would create the
  // marker file if a shell expanded it. ${IFS} takes the place of a space, because open_url
  // refuses addresses that contain one.
  const std::string url = "https://example.com/?q=$(touch${IFS}" + marker.string() + ")`touch${IFS}" +
                          marker.string() + "`;touch${IFS}" + marker.string();
  ASSERT_TRUE(platform.open_url(url));
  // Waits for the child first; without this a missing marker could just mean that the opener had
  // not run yet.
  backend->reap(true);
  EXPECT_EQ(backend->last_exit_status(), 0);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DesktopBackend, AMissingOpenerFailsWithALogLine) {
  World world;
  auto& platform = world.service<Platform>();
  platform.set_backend(std::make_unique<DesktopBackend>("/nonexistent/ravelin-opener"));
  Log::Capture log;
  // The address itself is acceptable, so the false result comes from the failed start. Two
  // messages are expected: one naming the program and one for the failed open.
  EXPECT_FALSE(platform.open_url("https://example.com/"));
  EXPECT_TRUE(log.contains("cannot start \"/nonexistent/ravelin-opener\""));
  EXPECT_TRUE(log.contains("could not open"));
}

}  // namespace
