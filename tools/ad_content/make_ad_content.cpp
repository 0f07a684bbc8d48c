// Makes the ad-content server's folder: a campaign list of 37 entries for invented games,
// a 512 x 512 sheet of 16 numbered icons, and five numbered interstitial pictures, in the
// layout the game asks for: <package id>/compaign.html, <package id>/ads.jpg, inst/<n>.jpg.
//
//   make_ad_content OUT_DIR PACKAGE_ID
//   make_ad_content --house OUT_DIR
//
// With --house it makes the game's own local house-ad content instead: campaign.txt,
// icons.jpg and inst/<n>.jpg, with other games, other colours and a banded look, so that a
// slot replaced by the server's content can be told apart.
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Three bytes a pixel, rows from the top with no padding, as stbi_write_jpg expects them. A new
// picture is black.
struct Picture {
  int w, h;
  std::vector<unsigned char> rgb;
  Picture(int w_, int h_) : w(w_), h(h_), rgb(static_cast<size_t>(w_) * h_ * 3, 0) {}
  // Pixels outside the picture are dropped, so shapes may hang over an edge.
  void set(int x, int y, unsigned char r, unsigned char g, unsigned char b) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    p[0] = r, p[1] = g, p[2] = b;
  }
  // x1 and y1 are excluded: from 4 to 124 is 120 pixels.
  void fill(int x0, int y0, int x1, int y1, unsigned char r, unsigned char g, unsigned char b) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set(x, y, r, g, b);
  }
};

// 3 x 5 digit glyphs, one row a number of three bits.
constexpr int kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
                                {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

// Draws the number in white, centred on cx, cy. A digit is 3 cells wide plus a gap of 1, and the
// last gap is taken off: 16 at scale 7 is 2 * 4 * 7 - 7 = 49 pixels wide. The number must not be
// negative, as a minus sign would index outside kDigits.
void draw_number(Picture& p, int number, int cx, int cy, int scale) {
  const std::string text = std::to_string(number);
  const int width = static_cast<int>(text.size()) * 4 * scale - scale;
  int x = cx - width / 2;
  for (char c : text) {
    const int d = c - '0';
    // Bit 4 is the left column, 2 the middle and 1 the right, so a row of 6 lights the left and
    // middle cells.
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (kDigits[d][row] & (4 >> col))
          p.fill(x + col * scale, cy - 5 * scale / 2 + row * scale, x + (col + 1) * scale,
                 cy - 5 * scale / 2 + (row + 1) * scale, 255, 255, 255);
    x += 4 * scale;
  }
}

// Goes round the colour wheel in n steps: k is one of six sectors and f the way through it. For i
// = 4 of 16, t is 1.5, so k = 1 and f = 0.5: red 0.5, green 1 and blue 0 come out as 135, 210, 60.
// n must not be 0.
void hue(int i, int n, unsigned char& r, unsigned char& g, unsigned char& b) {
  const float t = static_cast<float>(i) / static_cast<float>(n) * 6.0f;
  const int k = static_cast<int>(t) % 6;
  const float f = t - static_cast<float>(static_cast<int>(t));
  // Channels stay within 60 to 210, so white digits stand out on every hue.
  const auto v = [](float x) { return static_cast<unsigned char>(60 + x * 150); };
  const float q = 1 - f;
  float rr = 0, gg = 0, bb = 0;
  switch (k) {
    case 0: rr = 1, gg = f; break;
    case 1: rr = q, gg = 1; break;
    case 2: gg = 1, bb = f; break;
    case 3: gg = q, bb = 1; break;
    case 4: rr = f, bb = 1; break;
    default: rr = 1, bb = q; break;
  }
  r = v(rr), g = v(gg), b = v(bb);
}

bool write_jpeg(const std::filesystem::path& path, const Picture& p) {
  return stbi_write_jpg(path.c_str(), p.w, p.h, 3, p.rgb.data(), 90) != 0;
}

int make_house(const std::filesystem::path& out) {
  std::error_code ec;
  std::filesystem::create_directories(out / "inst", ec);
  if (ec) {
    std::fprintf(stderr, "make_ad_content: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  static const char* kNames[16] = {"Night Convoy",  "Iron Lagoon",   "Sky Bastion",  "Dust Rangers",
                                   "Frost Outpost", "Red Canyon",    "Steel Tide",   "Ghost Ridge",
                                   "Copper Wolves", "Silent Harbor", "Storm Relay",  "Ash Frontier",
                                   "Delta Hunters", "Blue Garrison", "Ember Patrol", "Last Ravelin"};
  // One line of id,name pairs for the 16 icons, then five picture ids without names. Splitting at
  // the commas gives 16 * 2 + 5 = 37 fields, which holds only while no name contains a comma.
  std::string list;
  for (int k = 1; k <= 16; ++k) list += "com.example.house" + std::to_string(k) + "," + kNames[k - 1] + ",";
  for (int n = 1; n <= 5; ++n) list += "com.example.housepicture" + std::to_string(n) + (n < 5 ? "," : "");
  list += "\n";
  std::ofstream(out / "campaign.txt", std::ios::binary) << list;

  // Dark tiles with a bright band in the game's colour: the server's tiles are flat and bright.
  Picture sheet(512, 512);
  for (int k = 1; k <= 16; ++k) {
    // Tiles run left to right, then down: k = 7 is column 2, row 1, at 256, 128.
    const int x0 = (k - 1) % 4 * 128, y0 = (k - 1) / 4 * 128;
    unsigned char r, g, b;
    // 5 and 16 share no factor, so the 16 tiles get 16 different hues, and neighbours lie far
    // apart: tiles 1, 2 and 3 take steps 5, 10 and 15.
    hue((k * 5) % 16, 16, r, g, b);
    // Later fills cover earlier ones, so the order matters: dark tile, band over its lowest 32
    // rows, panel, number.
    sheet.fill(x0 + 4, y0 + 4, x0 + 124, y0 + 124, r / 4, g / 4, b / 4);
    sheet.fill(x0 + 4, y0 + 92, x0 + 124, y0 + 124, r, g, b);
    sheet.fill(x0 + 20, y0 + 16, x0 + 108, y0 + 80, r / 2 + 20, g / 2 + 20, b / 2 + 20);
    draw_number(sheet, k, x0 + 64, y0 + 48, 7);
  }
  bool ok = write_jpeg(out / "icons.jpg", sheet);
  for (int n = 1; n <= 5; ++n) {
    Picture pic(800, 480);
    unsigned char r, g, b;
    // Gives 3, 0, 2, 4, 1 for pictures 1 to 5, so no two share a hue.
    hue((n * 2 + 1) % 5, 5, r, g, b);
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x) {
        // x + y is the same along a diagonal, which makes slanted bands: sums 0 to 59 are the
        // lighter shade, 60 to 119 the darker.
        const bool band = ((x + y) / 60) % 2 == 0;
        const float shade = band ? 0.35f : 0.22f;
        pic.set(x, y, static_cast<unsigned char>(r * shade), static_cast<unsigned char>(g * shade),
                static_cast<unsigned char>(b * shade));
      }
    // Must follow the loop above, which writes every pixel.
    pic.fill(0, 380, 800, 480, r, g, b);
    draw_number(pic, n, 400, 200, 30);
    // The write stands before && so that the other pictures are still made after one has failed.
    ok = write_jpeg(out / "inst" / (std::to_string(n) + ".jpg"), pic) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "make_ad_content: a picture could not be written under %s\n", out.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Both forms take two arguments, so this test has to come first; a folder really called --house
  // can be given as ./--house.
  if (argc == 3 && std::string(argv[1]) == "--house") return make_house(argv[2]);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_ad_content OUT_DIR PACKAGE_ID | --house OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string package = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(out / package, ec);
  std::filesystem::create_directories(out / "inst", ec);
  if (ec) {
    std::fprintf(stderr, "make_ad_content: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  static const char* kNames[16] = {"Harbor Sprint", "Tin Knights",  "Moss Valley",   "Comet Diner",
                                   "Pixel Orchard", "Brass Rally",  "Lantern Keep",  "Quiet Reef",
                                   "Cobalt Derby",  "Paper Comets", "Fox & Kettle",  "Granite Run",
                                   "Velvet Skies",  "Sandline",     "Echo Foundry",  "Maple Circuit"};
  // The same field order as in make_house(). Names go in unescaped, the "&" too, despite the .html
  // ending.
  std::string list;
  for (int k = 1; k <= 16; ++k) list += "com.example.game" + std::to_string(k) + "," + kNames[k - 1] + ",";
  for (int n = 1; n <= 5; ++n) list += "com.example.picture" + std::to_string(n) + (n < 5 ? "," : "");
  list += "\n";
  std::ofstream(out / package / "compaign.html", std::ios::binary) << list;

  Picture sheet(512, 512);
  for (int k = 1; k <= 16; ++k) {
    const int x0 = (k - 1) % 4 * 128, y0 = (k - 1) / 4 * 128;
    unsigned char r, g, b;
    hue(k - 1, 16, r, g, b);
    sheet.fill(x0 + 4, y0 + 4, x0 + 124, y0 + 124, r, g, b);
    draw_number(sheet, k, x0 + 64, y0 + 64, 10);
  }
  bool ok = write_jpeg(out / package / "ads.jpg", sheet);

  for (int n = 1; n <= 5; ++n) {
    Picture pic(800, 480);
    unsigned char r, g, b;
    hue(n - 1, 5, r, g, b);
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x) {
        // Brightens from 0.55 at the top to almost 1 at the bottom; as shade stays below 1, no
        // channel can overflow its byte.
        const float shade = 0.55f + 0.45f * static_cast<float>(y) / static_cast<float>(pic.h);
        pic.set(x, y, static_cast<unsigned char>(r * shade), static_cast<unsigned char>(g * shade),
                static_cast<unsigned char>(b * shade));
      }
    draw_number(pic, n, 400, 240, 40);
    ok = write_jpeg(out / "inst" / (std::to_string(n) + ".jpg"), pic) && ok;
  }
  if (!ok) {
    std::fprintf(stderr, "make_ad_content: a picture could not be written under %s\n", out.c_str());
    return 1;
  }
  return 0;
}
