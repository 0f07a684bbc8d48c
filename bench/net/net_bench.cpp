// Costs the frame pays for downloads: the poll with nothing finished (every frame), the
// reachability answer (before every ad operation), and decoding an icon sheet (worker).
#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <chrono>
#include <span>
#include <string>

#include "engine/net/image_decode.h"
#include "engine/net/reachability.h"
#include "engine/net/url.h"
#include "engine/net/web_client.h"
#include "engine/world.h"

namespace {

// Builds the decoder's input: a 512 x 512 sheet of 4 x 4 tiles, each 128 pixels wide. Red steps
// with the column, green with the row, and blue is x XOR y, which puts fine detail inside the
// tiles. Pixel (300, 130) lies in column 2, row 1, so red is 0.5 and green 0.25.
std::string icon_sheet_jpeg() {
  engine::Image image(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) image.set_pixel(x, y, engine::Color((x / 128) / 4.0f, (y / 128) / 4.0f, (x ^ y) / 512.0f));
  std::string out;
  // The encoder hands over its output in pieces, and the callback appends them in order to the
  // string behind the context pointer.
  stbi_write_jpg_to_func(
      [](void* c, void* d, int n) { static_cast<std::string*>(c)->append(static_cast<const char*>(d), n); }, &out,
      512, 512, 4, image.rgba.data(), 90);
  return out;
}

void BM_PollWithNothingFinished(benchmark::State& state) {
  engine::World world;
  auto& client = world.service<engine::net::WebClient>();
  // A refused file starts the worker, so the poll goes through its real path.
  auto request = client.get_text("file:///nonexistent/ravelin-bench");
  // Runs the refused request to its end before timing, so the timed polls have no result left to
  // deliver.
  while (!request->is_done()) {
    client.wait_for_results(std::chrono::milliseconds(100));
    client.poll();
  }
  for (auto _ : state) client.poll();
}
BENCHMARK(BM_PollWithNothingFinished);

void BM_ReachabilityStatus(benchmark::State& state) {
  engine::World world;
  auto& reach = world.service<engine::net::ReachabilityMonitor>();
  for (auto _ : state) benchmark::DoNotOptimize(reach.reachable());
}
BENCHMARK(BM_ReachabilityStatus);

void BM_DecodeIconSheetJpeg(benchmark::State& state) {
  // Encoded once, outside the timed loop. The span below only borrows these bytes, so the string
  // has to outlive the loop.
  const std::string jpeg = icon_sheet_jpeg();
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size());
  std::string error;
  for (auto _ : state) {
    auto image = engine::net::decode_image(bytes, error);
    benchmark::DoNotOptimize(image);
  }
  // Throughput counts compressed JPEG bytes, not decoded pixels.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jpeg.size()));
}
BENCHMARK(BM_DecodeIconSheetJpeg)->Unit(benchmark::kMillisecond);

void BM_EncodePathSegment(benchmark::State& state) {
  // Mixes plain letters with a space, a slash and a question mark, which can't stand raw in a path
  // segment.
  const std::string id = "com.Example Games/ravelin strike?ref=house&x=1";
  for (auto _ : state) benchmark::DoNotOptimize(engine::net::encode_path_segment(id));
}
BENCHMARK(BM_EncodePathSegment);

}  // namespace
