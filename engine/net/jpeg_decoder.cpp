// JPEG through libjpeg-turbo. The library reports faults by calling back and expecting us
// never to return, so the error manager jumps back to one setjmp in run(); everything that
// must outlive the jump lives in a Job outside that frame, and no frame with a destructor
// is ever jumped over. Warnings count as errors: libjpeg meets missing or corrupt entropy
// data with a warning and grey filler, and a picture that is part filler is not a picture.
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "engine/net/picture_decoders.h"

namespace engine::net {
namespace {

// A progressive file may carry any number of scans, each a pass over the whole picture;
// real encoders write about ten.
constexpr int kMaxScans = 100;

struct ErrorManager {
  jpeg_error_mgr base;  // first: libjpeg only sees this part
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void escape(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(err->escape, 1);
}

[[noreturn]] void on_error(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  err->base.format_message(cinfo, err->message);
  escape(cinfo);
}

void on_message(j_common_ptr cinfo, int level) {
  if (level < 0) on_error(cinfo);  // a warning; trace messages (level >= 0) are ignored
}

void on_progress(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (d->input_scan_number > kMaxScans) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxScans);
    escape(cinfo);
  }
}

struct Job {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  jpeg_progress_mgr progress{};
  std::string fault;  // set for a refusal of ours, as opposed to the library's
  Image image;
  std::vector<JSAMPROW> rows;

  Job() {
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = on_error;
    err.base.emit_message = on_message;
    progress.progress_monitor = on_progress;
  }
  ~Job() { jpeg_destroy_decompress(&cinfo); }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
};

// Adobe writes CMYK inverted; others plain. Either way the ink is taken off white.
void cmyk_to_rgba(Image& image, bool inverted) {
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    uint8_t* p = &image.rgba[i];
    unsigned k = inverted ? p[3] : 255u - p[3];
    for (int c = 0; c < 3; ++c) {
      unsigned ink = inverted ? p[c] : 255u - p[c];
      p[c] = static_cast<uint8_t>((ink * k + 127) / 255);
    }
    p[3] = 255;
  }
}

// False after a jump: the library's message is in job.err.message, ours in job.fault.
bool run(Job& job, std::span<const uint8_t> bytes, const ImageLimits& limits) {
  if (setjmp(job.err.escape)) return false;
  jpeg_create_decompress(&job.cinfo);
  j_decompress_ptr cinfo = &job.cinfo;
  cinfo->progress = &job.progress;
  // Caps the buffers of a progressive or multi-scan file (a coefficient per pixel and
  // component) near what the largest allowed picture needs.
  cinfo->mem->max_memory_to_use = static_cast<long>(limits.max_pixels * 10 + (32 << 20));
  jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(cinfo, TRUE);
  job.fault = size_fault(cinfo->image_width, cinfo->image_height, limits);
  if (!job.fault.empty()) return false;

  bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  if (cmyk) {
    cinfo->out_color_space = JCS_CMYK;
  } else if (cinfo->jpeg_color_space == JCS_GRAYSCALE || cinfo->jpeg_color_space == JCS_YCbCr ||
             cinfo->jpeg_color_space == JCS_RGB) {
    cinfo->out_color_space = JCS_EXT_RGBA;
  } else {
    job.fault = "JPEG in an unsupported colour space (" + std::to_string(cinfo->num_components) + " components)";
    return false;
  }
  jpeg_start_decompress(cinfo);
  if (cinfo->output_components != 4) {
    job.fault = "JPEG decoder gave " + std::to_string(cinfo->output_components) + " channels";
    return false;
  }
  job.image.width = static_cast<int>(cinfo->output_width);
  job.image.height = static_cast<int>(cinfo->output_height);
  const size_t stride = size_t{cinfo->output_width} * 4;
  job.image.rgba.resize(stride * cinfo->output_height);
  job.rows.resize(cinfo->output_height);
  for (size_t y = 0; y < job.rows.size(); ++y) job.rows[y] = &job.image.rgba[y * stride];
  while (cinfo->output_scanline < cinfo->output_height) {
    JDIMENSION got = jpeg_read_scanlines(cinfo, &job.rows[cinfo->output_scanline],
                                         cinfo->output_height - cinfo->output_scanline);
    if (got == 0) {
      job.fault = "JPEG ended before its last row";
      return false;
    }
  }
  // Reads on to the end-of-image marker, so a file cut after its last row still fails.
  jpeg_finish_decompress(cinfo);
  if (cmyk) cmyk_to_rgba(job.image, cinfo->saw_Adobe_marker);
  return true;
}

}  // namespace

std::optional<Image> decode_jpeg(std::span<const uint8_t> bytes, std::string& error, const ImageLimits& limits) {
  Job job;
  if (!run(job, bytes, limits)) {
    error = !job.fault.empty() ? job.fault : std::string("damaged JPEG: ") + job.err.message;
    return std::nullopt;
  }
  return std::move(job.image);
}

}  // namespace engine::net
