// Downloaded pictures (PNG, JPEG): a picture that is accepted is whole and within the
// limits; anything else is an error with a reason. The limits are smaller than the game's
// so that inputs claiming big pictures cost the fuzzer little time; the checks are the same.
#include "engine/net/image_decode.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::net::ImageLimits limits;
  limits.max_side = 2048;
  limits.max_pixels = 1 << 20;
  std::string error;
  auto image = engine::net::decode_image({data, size}, error, limits);
  if (!image) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  FUZZ_CHECK(image->width > 0 && image->width <= limits.max_side);
  FUZZ_CHECK(image->height > 0 && image->height <= limits.max_side);
  FUZZ_CHECK(int64_t{image->width} * image->height <= limits.max_pixels);
  FUZZ_CHECK(image->rgba.size() == size_t(image->width) * image->height * 4);
  return 0;
}
