#include "engine/net/web_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/net/reachability.h"
#include "engine/net/url.h"
#include "engine/world.h"
#include "test_images.h"
#include "test_server.h"

using namespace engine;
using namespace engine::net;
using namespace std::chrono_literals;

namespace {

// Served over HTTP and written to disk, then compared in full, so its length is also the expected
// download size. It has to stay longer than 10 bytes for the size limit cases, and must not decode
// as a picture.
const std::string kCampaign = "com.example.one,Game One,com.example.two,Game Two";

class WebClientTest : public testing::Test {
 protected:
  // The handlers capture this and read png, jpeg and server when a request arrives. Members are
  // initialised before this body runs, so the pictures are already encoded by then.
  WebClientTest() {
    auto& http = server.http();
    http.Get("/compaign.html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kCampaign, "text/html");
    });
    http.Get("/ads.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(png, "image/png");
    });
    http.Get("/ads.jpg", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(jpeg, "image/jpeg");
    });
    http.Get("/error500", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("server broke", "text/plain");
    });
    http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // One byte above the default cap, the smallest body that must be rejected when a request
      // leaves max_bytes at 0.
      res.set_content(std::string(kDefaultTextCap + 1, 'x'), "text/plain");
    });
    http.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      // No Content-Length: only the running count can catch it.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // Ends the stream at twice the cap, so the handler finishes even if the reader goes on
        // past the limit. The offset is the number of bytes sent so far.
        if (offset >= 2 * kDefaultTextCap) {
          sink.done();
          return true;
        }
        std::string block(64 * 1024, 'y');
        return sink.write(block.data(), block.size());
      });
    });
    http.Get("/corrupt.jpg", [this](const httplib::Request&, httplib::Response& res) {
      std::string bad = jpeg;
      // Keeps the first 20 bytes and the last two, so the data still begins and ends like a JPEG
      // while the middle is noise. The pattern depends on the index alone and is the same in every
      // run: at i = 20, 0xA5 ^ 140 gives 0x29.
      for (size_t i = 20; i < bad.size() - 2; ++i) bad[i] = static_cast<char>(0xA5 ^ (i * 7));
      res.set_content(bad, "image/jpeg");
    });
    http.Get("/truncated.jpg", [this](const httplib::Request&, httplib::Response& res) {
      // The response itself is complete, with a length that matches the half picture, so the
      // failure has to come from decoding and not from the transfer.
      res.set_content(jpeg.substr(0, jpeg.size() / 2), "image/jpeg");
    });
    http.Get("/binary.txt", [](const httplib::Request&, httplib::Response& res) {
      // The explicit length keeps the zero byte and what follows it; built from the literal alone,
      // the string would stop after "ab".
      res.set_content(std::string("ab\0cd", 5), "text/plain");
    });
    http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the server's handler until a test calls release(). Every test that asks for /slow
      // has to do so at its end, or the handler stays blocked.
      server.block_until_released();
      res.set_content("late", "text/plain");
    });
    http.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/compaign.html"); });
    // Leads from a web address to a local file. The client must stop at the redirect, which is why
    // the failure table expects Refused with status 302.
    http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
  }

  // Steps frames until the request is done; the wait keeps the loop from spinning.
  void run_until_done(const WebRequestPtr& request) {
    // Gives up after 600 rounds of at most 100 ms waiting each, about a minute, so a lost result
    // fails the test instead of hanging it.
    for (int i = 0; i < 600 && !request->is_done(); ++i) {
      client.wait_for_results(100ms);
      world.step();
    }
    // A fatal assertion in a helper returns from the helper alone; the calling test goes on with
    // its own checks after a timeout here.
    ASSERT_TRUE(request->is_done()) << request->url();
  }

  // The server outlives the client, so kept-alive connections close before it stops.
  std::string png = net_test::encode_png(net_test::quadrants(64, 32));
  std::string jpeg = net_test::encode_jpeg(net_test::quadrants(64, 32));
  net_test::TestServer server;
  World world;
  // A reference to the service obtained from world, so world has to be declared above it.
  WebClient& client = world.service<WebClient>();
};

TEST_F(WebClientTest, DownloadsTextWithStatusAndSize) {
  auto request = client.get_text(server.url("/compaign.html"));
  // Holds even if the worker has already finished, since no frame has been stepped yet.
  EXPECT_FALSE(request->is_done());
  run_until_done(request);
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->text(), kCampaign);
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->downloaded_bytes(), kCampaign.size());
  EXPECT_TRUE(request->error().empty());
  EXPECT_FLOAT_EQ(request->progress(), 1.0f);
  EXPECT_EQ(request->texture(), nullptr);
  // The request stops counting as in flight once its result has been delivered.
  EXPECT_EQ(client.in_flight(), 0u);
}

TEST_F(WebClientTest, DecodesPngAndJpegIntoTextures) {
  struct Case {
    const char* path;
    // Largest allowed difference per channel on a 0 to 255 scale. 0 demands an exact match, while
    // 24 accepts a channel that is off by up to about 0.094.
    int tolerance;  // JPEG is lossy
  };
  for (const Case& c : {Case{"/ads.png", 0}, Case{"/ads.jpg", 24}}) {
    SCOPED_TRACE(c.path);
    auto request = client.get_texture(server.url(c.path));
    run_until_done(request);
    ASSERT_TRUE(request->succeeded()) << request->error();
    const TexturePtr& t = request->texture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(t->height(), 32);
    // The texture is named after the address path without its leading slash, so "/ads.png" gives
    // "ads.png".
    EXPECT_EQ(t->name(), std::string(c.path).substr(1));
    // Rows from the top: red top-left, white bottom-right.
    auto near = [&](Color got, Color want) {
      // Channels are floats from 0 to 1, hence the factor 255 before comparing with the tolerance.
      // Alpha is left out of the comparison.
      return std::abs(got.r - want.r) * 255 <= c.tolerance && std::abs(got.g - want.g) * 255 <= c.tolerance &&
             std::abs(got.b - want.b) * 255 <= c.tolerance;
    };
    // The four sample points lie at least 8 pixels from the lines where the colours meet (x = 32
    // and y = 16), away from the blending that JPEG causes there.
    EXPECT_TRUE(near(t->image().pixel(8, 8), Color::red()));
    EXPECT_TRUE(near(t->image().pixel(56, 8), Color::green()));
    EXPECT_TRUE(near(t->image().pixel(8, 24), Color::blue()));
    EXPECT_TRUE(near(t->image().pixel(56, 24), Color::white()));
    EXPECT_GT(request->downloaded_bytes(), 0u);
  }
}

TEST_F(WebClientTest, EveryFailureIsAnErrorNeverACrash) {
  struct Case {
    const char* path;
    RequestKind kind;
    size_t max_bytes;
    RequestResult expected;
    long status;
  };
  // A max_bytes of 0 leaves the default limit in force. The status is what the server answered, so
  // bodies rejected by the client still show 200. The same address can fail in different ways:
  // /compaign.html is TooLarge with a limit of 10 bytes, and BadContent when asked for as a
  // texture.
  const Case cases[] = {
      {"/missing", RequestKind::Text, 0, RequestResult::HttpError, 404},
      {"/error500", RequestKind::Text, 0, RequestResult::HttpError, 500},
      {"/big", RequestKind::Text, 0, RequestResult::TooLarge, 200},
      {"/big-chunked", RequestKind::Text, 0, RequestResult::TooLarge, 200},
      {"/compaign.html", RequestKind::Text, 10, RequestResult::TooLarge, 200},
      {"/ads.png", RequestKind::Texture, 100, RequestResult::TooLarge, 200},
      {"/corrupt.jpg", RequestKind::Texture, 0, RequestResult::BadContent, 200},
      {"/truncated.jpg", RequestKind::Texture, 0, RequestResult::BadContent, 200},
      {"/compaign.html", RequestKind::Texture, 0, RequestResult::BadContent, 200},
      {"/binary.txt", RequestKind::Text, 0, RequestResult::BadContent, 200},
      {"/to-file", RequestKind::Text, 0, RequestResult::Refused, 302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    RequestOptions options;
    options.max_bytes = c.max_bytes;
    auto request = c.kind == RequestKind::Text ? client.get_text(server.url(c.path), options)
                                               : client.get_texture(server.url(c.path), options);
    run_until_done(request);
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->result(), c.expected) << result_name(request->result()) << ": " << request->error();
    EXPECT_EQ(request->status(), c.status);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->texture(), nullptr);
    // A body over the limit must not leave a partial text behind. Other failures are not held to
    // this, since an HTTP error keeps its body.
    if (c.expected == RequestResult::TooLarge) {
      EXPECT_TRUE(request->text().empty());
    }
  }
}

TEST_F(WebClientTest, AnHttpErrorKeepsItsBodyForDiagnosis) {
  auto request = client.get_text(server.url("/error500"));
  run_until_done(request);
  // The error holds just the status line, while the server's own words stay in text(), so a caller
  // can log both.
  EXPECT_EQ(request->error(), "HTTP 500");
  EXPECT_EQ(request->text(), "server broke");
}

TEST_F(WebClientTest, FollowsRedirectsBetweenWebAddresses) {
  auto request = client.get_text(server.url("/moved"));
  run_until_done(request);
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->text(), kCampaign);
}

TEST_F(WebClientTest, ASilentServerTimesOut) {
  RequestOptions options;
  // The handler blocks until release(), so no answer can come before these 0.3 seconds run out,
  // and the timeout is what ends the request.
  options.timeout_seconds = 0.3f;
  auto request = client.get_text(server.url("/slow"), options);
  run_until_done(request);
  EXPECT_EQ(request->result(), RequestResult::Timeout) << request->error();
  EXPECT_NE(request->error().find("timed out"), std::string::npos);
  // Comes after the checks; an earlier release would let the late answer compete with the timeout.
  server.release();
}

TEST_F(WebClientTest, ARefusedConnectionIsAConnectionError) {
  auto request = client.get_text("http://127.0.0.1:" + std::to_string(net_test::closed_port()) + "/x");
  run_until_done(request);
  EXPECT_EQ(request->result(), RequestResult::ConnectionError);
  // No HTTP response arrived, so there is no status to report and it stays 0.
  EXPECT_EQ(request->status(), 0);
  EXPECT_FALSE(request->error().empty());
}

TEST_F(WebClientTest, AddressesThatCannotBeFetchedAreRefusedAtOnce) {
  // An empty address, two schemes that are not fetched, a space, a newline, a missing scheme and a
  // single slash after the scheme. Each is turned down inside get_text(), so is_done() is true
  // without a step.
  for (const char* url : {"", "ftp://127.0.0.1/x", "javascript:alert(1)", "http://127.0.0.1/a b",
                          "http://127.0.0.1/\n", "127.0.0.1/compaign.html", "http:/127.0.0.1/"}) {
    SCOPED_TRACE(url);
    auto request = client.get_text(url);
    EXPECT_TRUE(request->is_done());
    EXPECT_EQ(request->result(), RequestResult::Refused);
    EXPECT_FALSE(request->error().empty());
  }
  EXPECT_EQ(client.in_flight(), 0u);
}

TEST_F(WebClientTest, ResultsArriveOnlyWhenTheFramePolls) {
  auto request = client.get_text(server.url("/compaign.html"));
  // This call waits for the worker but delivers nothing; delivery is the job of world.step()
  // below.
  ASSERT_TRUE(client.wait_for_results(30s));
  // The worker has finished, yet nothing changes until the main thread polls.
  EXPECT_FALSE(request->is_done());
  EXPECT_TRUE(request->text().empty());
  world.step();
  EXPECT_TRUE(request->is_done());
  EXPECT_EQ(request->text(), kCampaign);
}

TEST_F(WebClientTest, ManyRequestsAtOnceAllComplete) {
  std::vector<WebRequestPtr> requests;
  // Odd numbers ask for the picture and even ones for the text, 12 of each, so both kinds overlap
  // in the client.
  for (int i = 0; i < 24; ++i)
    requests.push_back(i % 2 ? client.get_texture(server.url("/ads.jpg")) : client.get_text(server.url("/compaign.html")));
  // Waiting for one request also steps the others forward, so for many of them this may return at
  // once.
  for (auto& r : requests) run_until_done(r);
  for (auto& r : requests) EXPECT_TRUE(r->succeeded()) << r->error();
}

TEST_F(WebClientTest, AbortingOrDroppingARequestStopsIt) {
  auto aborted = client.get_text(server.url("/slow"));
  auto dropped = client.get_text(server.url("/slow"));
  // Gives up the last handle. From here the dropped request can be followed only through
  // in_flight(), which is what the loop below watches.
  dropped.reset();
  aborted->abort();
  run_until_done(aborted);
  EXPECT_EQ(aborted->result(), RequestResult::Aborted);
  for (int i = 0; i < 600 && client.in_flight() > 0; ++i) {
    client.wait_for_results(100ms);
    world.step();
  }
  EXPECT_EQ(client.in_flight(), 0u);
  // Released after in_flight() has reached 0, which shows that both requests ended while the
  // server was still silent.
  server.release();
}

TEST_F(WebClientTest, ShuttingDownTheClientEndsRequestsStillRunning) {
  WebRequestPtr request;
  {
    // A second world with its own client, destroyed at the end of this block while its request is
    // still waiting. The handle declared outside keeps the request object alive for the checks.
    World other;
    request = other.service<WebClient>().get_text(server.url("/slow"));
  }
  EXPECT_TRUE(request->is_done());
  EXPECT_EQ(request->result(), RequestResult::Aborted);
  server.release();
}

TEST_F(WebClientTest, ForcedOfflineFailsWebAddressesButNotFiles) {
  world.service<ReachabilityMonitor>().set_forced_offline(true);
  // The forced state is looked at when the request starts, so it fails inside get_text() with no
  // step and no contact with the server.
  auto web = client.get_text(server.url("/compaign.html"));
  EXPECT_TRUE(web->is_done());
  EXPECT_EQ(web->result(), RequestResult::ConnectionError);
  EXPECT_EQ(web->error(), "offline (forced)");

  world.service<ReachabilityMonitor>().set_forced_offline(false);
  // The failed request stays as it is; after the switch is turned back a new one has to be made.
  auto again = client.get_text(server.url("/compaign.html"));
  run_until_done(again);
  EXPECT_TRUE(again->succeeded());
}

// A folder on disk stands for the content server.
class FileBaseTest : public testing::Test {
 protected:
  FileBaseTest() {
    const char* tmp = std::getenv("RAVELIN_TEST_TMP");
    // The process id keeps test processes that run side by side out of each other's folders.
    // RAVELIN_TEST_TMP, when set, replaces the system's temporary folder.
    root = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string()) /
           ("net-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "inst");
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before a test reads it.
    std::ofstream(root / "compaign.html", std::ios::binary) << kCampaign;
    std::ofstream(root / "inst" / "1.jpg", std::ios::binary) << net_test::encode_jpeg(net_test::quadrants(16, 16));
    base = "file://" + root.string() + "/";
  }
  ~FileBaseTest() override { std::filesystem::remove_all(root); }

  void run_until_done(const WebRequestPtr& request) {
    for (int i = 0; i < 600 && !request->is_done(); ++i) {
      client.wait_for_results(100ms);
      world.step();
    }
    ASSERT_TRUE(request->is_done());
  }

  std::filesystem::path root;
  std::string base;
  World world;
  WebClient& client = world.service<WebClient>();
};

TEST_F(FileBaseTest, ServesTextAndPicturesFromAFolder) {
  auto text = client.get_text(join_url(base, encode_path_segment("compaign.html")));
  // Only the file name is encoded as a segment; the slash after "inst" is added outside the call,
  // so it remains a separator.
  auto picture = client.get_texture(join_url(base, "inst/" + encode_path_segment(std::to_string(1) + ".jpg")));
  run_until_done(text);
  run_until_done(picture);
  EXPECT_TRUE(text->succeeded()) << text->error();
  EXPECT_EQ(text->text(), kCampaign);
  // A file has no HTTP status, so 0 goes together with success here. Callers have to test
  // succeeded() and not compare the status with 200.
  EXPECT_EQ(text->status(), 0);
  ASSERT_TRUE(picture->succeeded()) << picture->error();
  EXPECT_EQ(picture->texture()->width(), 16);
}

TEST_F(FileBaseTest, MissingOrOversizedFilesAreErrors) {
  auto missing = client.get_texture(join_url(base, "inst/9.jpg"));
  RequestOptions small;
  small.max_bytes = 8;
  auto oversized = client.get_text(join_url(base, "compaign.html"), small);
  run_until_done(missing);
  run_until_done(oversized);
  // A missing file is reported like an unreachable server and not as HttpError, since no HTTP
  // answer is involved.
  EXPECT_EQ(missing->result(), RequestResult::ConnectionError) << missing->error();
  EXPECT_FALSE(missing->error().empty());
  EXPECT_EQ(oversized->result(), RequestResult::TooLarge) << oversized->error();
}

// A timed sequence that waits for a download across frames.
class Downloader : public Behaviour {
 public:
  // Read when fetch() runs, so it has to be set before the routine is started.
  std::string url;
  WebRequestPtr request;
  uint64_t started_frame = 0, resumed_frame = 0;
  std::string got;

  // Starts the download, sleeps until it is done and stores the outcome. The request is kept in a
  // member, so a test can watch it from outside while the routine is suspended.
  Routine fetch() {
    request = world().service<WebClient>().get_text(url);
    started_frame = world().time().frame_count;
    co_await wait_for(request);
    resumed_frame = world().time().frame_count;
    // A failure also leaves a text in got, so a loop that waits for got to fill ends in that case
    // too and the message shows up in the comparison.
    got = request->succeeded() ? request->text() : "error: " + request->error();
  }
};

TEST_F(WebClientTest, ASequenceAwaitsARequestAcrossFrames) {
  auto& d = world.create_object("downloader").add<Downloader>();
  d.url = server.url("/compaign.html");
  world.step();
  d.start_routine(d.fetch(), "fetch");
  // Waits for the routine's own output and not for the request, because the routine still has to
  // be resumed after the request is done.
  for (int i = 0; i < 600 && d.got.empty(); ++i) {
    client.wait_for_results(100ms);
    world.step();
  }
  EXPECT_EQ(d.got, kCampaign);
  // The frame number must have moved on, which shows that the routine was suspended and did not
  // block the frame it started in.
  EXPECT_GT(d.resumed_frame, d.started_frame);
  EXPECT_EQ(d.running_routine_count(), 0u);
}

TEST_F(WebClientTest, AStoppedSequenceAbandonsItsRequestSafely) {
  auto& o = world.create_object("downloader");
  auto& d = o.add<Downloader>();
  d.url = server.url("/slow");
  world.step();
  d.start_routine(d.fetch(), "fetch");
  // A weak pointer watches the request without keeping it alive; a shared one would prevent the
  // very release this test checks.
  std::weak_ptr<WebRequest> weak = d.request;
  world.destroy(o);
  world.step();
  // Destroying the object must free both the behaviour's handle and the one held by the suspended
  // routine.
  EXPECT_TRUE(weak.expired());
  // The request object is gone, but the client may still be winding down the transfer, so its
  // count is given time to drop.
  for (int i = 0; i < 600 && client.in_flight() > 0; ++i) {
    client.wait_for_results(100ms);
    world.step();
  }
  EXPECT_EQ(client.in_flight(), 0u);
  server.release();
}

}  // namespace
