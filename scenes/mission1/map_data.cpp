/*
 * Reads a map's JSON text into MapData and stops with an exception at the first fault. The
 * palette, surfaces and prefabs are gathered first, because the parts look names up in them; then
 * the ground and the environments are flattened into plain lists of boxes and cylinders in world
 * coordinates. Repeats, walls, houses and nested prefabs are expanded on the way by part, which
 * hands a Frame down with the position, turn, group path and recolouring so far. Finished parts
 * pass through emit, which refuses a name already used in the same list. part_contains is separate
 * and tests a point against a finished part.
 */
#include "scenes/mission1/map_data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string_view>

#include "engine/data_entry.h"
#include "engine/assets.h"
#include "fps/layers.h"

namespace scenes::mission1 {

using engine::Color;
using engine::Vec3;
using nlohmann::json;

namespace {

// A use in a map's own list is at depth 0 and the prefab's parts are at depth 1, so four prefabs
// can sit inside one another and a fifth is refused. The limit also ends a prefab that uses
// itself.
constexpr int kMaxPrefabDepth = 4;
// Bounds every number read through Reader::real, in both directions and with the limit itself
// allowed. That includes sizes and angles: a yaw of 1500 is refused.
constexpr float kMaxCoordinate = 1000;

struct LayerName {
  const char* name;
  int layer;
};
// The message in Parser::layer spells these names out by hand, so a new entry has to be added
// there too.
constexpr LayerName kLayers[] = {
    {"world", fps::kLayerDefault}, {"cover", fps::kLayerCover}, {"terrain", fps::kLayerTerrain}};

// One JSON object read field by field; every fault names the file and the entry.
class Reader : public engine::DataEntry {
 public:
  using DataEntry::DataEntry;
  float real(const json& v, const std::string& what) const {
    if (!v.is_number()) fail(what + " must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) fail(what + " is out of range");
    return static_cast<float>(d);
  }
  float real(const char* key) const { return real(required(key), key); }
  // The fallback stands in for a missing key alone; a key that is present with a wrong type or
  // range still fails.
  float real_or(const char* key, float fallback) const {
    const json* v = find(key);
    return v ? real(*v, key) : fallback;
  }
  // The test is on the float, after narrowing, so a value too small for a float, such as 1e-60,
  // has become 0 and is refused as well.
  float positive(const char* key) const {
    float v = real(key);
    if (!(v > 0)) fail(std::string(key) + " must be positive");
    return v;
  }
  std::string text(const char* key) const {
    const json& v = required(key);
    if (!v.is_string() || v.get<std::string>().empty()) fail(std::string(key) + " must be a non-empty text");
    return v.get<std::string>();
  }
  bool flag(const char* key) const {
    const json& v = required(key);
    if (!v.is_boolean()) fail(std::string(key) + " must be true or false");
    return v.get<bool>();
  }
  // A list of `n` numbers.
  std::vector<float> numbers(const json& v, size_t n, const std::string& what) const {
    if (!v.is_array() || v.size() != n) fail(what + " must be a list of " + std::to_string(n) + " numbers");
    std::vector<float> out;
    for (const json& e : v) out.push_back(real(e, what));
    return out;
  }
  Vec3 vec3(const char* key) const {
    auto n = numbers(required(key), 3, key);
    return {n[0], n[1], n[2]};
  }
  engine::Vec2 vec2(const char* key) const {
    auto n = numbers(required(key), 2, key);
    return {n[0], n[1]};
  }
};

// Where the parts of a list land: a frame in the world and the group they belong to.
struct Frame {
  // The position and turn are already in world terms, so nested frames need no chain of parents.
  Vec3 at{0.0f};
  float yaw = 0;
  std::string group;
  // Maps a colour name as written in a prefab to the name to use instead. The targets have already
  // gone through the recolouring of the frames outside.
  std::map<std::string, std::string> recolor;
  int depth = 0;

  // Turns the local offset about the vertical axis, then moves it. With the frame at (10, 0, 0)
  // and a yaw of 90, local (0, 0, 2) lands at (12, 0, 0).
  Vec3 place(const Vec3& local) const { return at + engine::math::euler(0, yaw, 0) * local; }
  std::string grouped(const std::string& name) const { return group.empty() ? name : group + "/" + name; }
};

// Gathers one map's names while it reads. The palette, surfaces and prefabs are not cleared
// between calls, so a Parser serves one parse.
class Parser {
 public:
  explicit Parser(std::string source) : source_(std::move(source)) {}

  MapData parse(const std::string& text) {
    const json root = engine::parse_data(text, source_);
    Reader r(root, source_);
    if (!root.is_object()) r.fail("must hold an object with the map");
    r.only({"title", "extent", "palette", "surfaces", "prefabs", "ground", "environments"});
    MapData map;
    map.title = r.text("title");
    map.extent = r.positive("extent");
    // The order matters: read_surfaces checks its names against the palette, and both must be
    // complete before any part asks for a colour.
    read_palette(r);
    read_surfaces(r);
    if (const json* p = r.find("prefabs")) {
      if (!p->is_object()) r.fail("prefabs must be an object of part lists by name");
      for (const auto& item : p->items()) {
        if (!item.value().is_array()) r.fail("prefab \"" + item.key() + "\" must be a list of parts");
        // Kept as raw JSON and read again at each use, because position, group and colours differ
        // from use to use. A fault inside a prefab is therefore reported from the entry that uses
        // it.
        prefabs_[item.key()] = item.value();
      }
    }
    names_.clear();
    parts(r.required("ground"), Frame{}, source_ + ": ground", map.ground);

    const json& envs = r.required("environments");
    if (!envs.is_array() || envs.empty()) r.fail("environments must be a non-empty list");
    std::set<std::string> env_names;
    for (size_t i = 0; i < envs.size(); ++i) {
      map.environments.push_back(environment(envs[i], source_ + ": environments entry " + std::to_string(i)));
      if (!env_names.insert(map.environments.back().name).second)
        r.fail("environments entry " + std::to_string(i) + ": name \"" + map.environments.back().name +
               "\" is used twice");
    }
    return map;
  }

 private:
  void read_palette(const Reader& r) {
    const json& p = r.required("palette");
    if (!p.is_object() || p.empty()) r.fail("palette must be an object of colours by name");
    for (const auto& item : p.items()) {
      const json& c = item.value();
      const std::string what = "palette colour \"" + item.key() + "\"";
      if (!c.is_array() || (c.size() != 3 && c.size() != 4)) r.fail(what + " must be [r, g, b] or [r, g, b, a]");
      // Alpha starts at 1, so a colour of three numbers is opaque.
      float v[4] = {0, 0, 0, 1};
      for (size_t k = 0; k < c.size(); ++k) {
        v[k] = r.real(c[k], what);
        if (v[k] < 0 || v[k] > 1) r.fail(what + " must hold values from 0 to 1");
      }
      palette_[item.key()] = Color(v[0], v[1], v[2], v[3]);
    }
  }

  // "surfaces": {"brick": ["house_rose", ...]}: what the palette's colours are made of.
  void read_surfaces(const Reader& r) {
    const json* s = r.find("surfaces");
    if (!s) return;
    if (!s->is_object()) r.fail("surfaces must be an object of palette colour lists by surface");
    for (const auto& item : s->items()) {
      const auto surface = surface_named(item.key());
      if (!surface) r.fail("surfaces: \"" + item.key() + "\" is not a known surface");
      if (!item.value().is_array()) r.fail("surfaces \"" + item.key() + "\" must be a list of palette colours");
      for (const json& name : item.value()) {
        if (!name.is_string() || !palette_.count(name.get<std::string>()))
          r.fail("surfaces \"" + item.key() + "\" names " + name.dump() + ", which is not in the palette");
        // emplace refuses a name it already holds, so listing a colour twice fails even when both
        // times are under the same surface.
        if (!surfaces_.emplace(name.get<std::string>(), *surface).second)
          r.fail("surfaces: palette colour \"" + name.get<std::string>() + "\" is given two surfaces");
      }
    }
  }

  // Colours of the look may go up to 4, unlike palette colours, which end at 1. They take exactly
  // three numbers, and alpha is fixed at 1.
  static Color rgb(const Reader& r, const char* key, Color fallback) {
    const json* v = r.find(key);
    if (!v) return fallback;
    const auto c = r.numbers(*v, 3, key);
    for (float x : c)
      if (x < 0 || x > 4) r.fail(std::string(key) + " must hold values from 0 to 4");
    return Color(c[0], c[1], c[2], 1);
  }

  // Every field is optional. The defaults of a fresh MapLook are passed as fallbacks, so an empty
  // object gives the default look.
  static MapLook read_look(const json& v, const std::string& where) {
    Reader r(v, where);
    if (!v.is_object()) r.fail("must be an object");
    r.only({"zenith", "horizon", "below", "sun", "sun_color", "sun_intensity", "ambient_sky", "ambient_ground",
            "cloud_cover"});
    MapLook l;
    l.zenith = rgb(r, "zenith", l.zenith);
    l.horizon = rgb(r, "horizon", l.horizon);
    l.below = rgb(r, "below", l.below);
    if (const json* sun = r.find("sun")) {
      const auto a = r.numbers(*sun, 2, "sun");
      // The pitch has a range of its own; the second angle is held just to the general limit on
      // numbers.
      if (a[0] < 5 || a[0] > 90) r.fail("sun's pitch must be from 5 to 90 degrees");
      l.sun = {a[0], a[1]};
    }
    l.sun_color = rgb(r, "sun_color", l.sun_color);
    l.sun_intensity = r.real_or("sun_intensity", l.sun_intensity);
    if (l.sun_intensity < 0 || l.sun_intensity > 4) r.fail("sun_intensity must be from 0 to 4");
    l.ambient_sky = rgb(r, "ambient_sky", l.ambient_sky);
    l.ambient_ground = rgb(r, "ambient_ground", l.ambient_ground);
    l.cloud_cover = r.real_or("cloud_cover", l.cloud_cover);
    if (l.cloud_cover < 0 || l.cloud_cover > 1) r.fail("cloud_cover must be from 0 to 1");
    return l;
  }

  struct Paint {
    Color color;
    Surface surface = Surface::Plain;
  };

  // Recolouring comes first, and both colour and surface are then looked up by the final name, so
  // a recoloured part also changes its material. The map is applied once: with a to b and b to c,
  // a part painted a comes out as b, not c.
  Paint paint(const Reader& r, const char* key, const Frame& frame) const {
    const json& v = r.required(key);
    if (!v.is_string()) r.fail(std::string(key) + " must name a palette colour");
    std::string name = v.get<std::string>();
    if (auto it = frame.recolor.find(name); it != frame.recolor.end()) name = it->second;
    auto it = palette_.find(name);
    if (it == palette_.end()) r.fail(std::string(key) + " \"" + name + "\" is not in the palette");
    auto s = surfaces_.find(name);
    return {it->second, s == surfaces_.end() ? Surface::Plain : s->second};
  }

  // Text that matches no layer and a value that is not text both fall through to the failure at
  // the end. It must not return, since no value follows it.
  static int layer(const Reader& r) {
    const json& v = r.required("layer");
    if (v.is_string())
      for (const LayerName& l : kLayers)
        if (v.get<std::string>() == l.name) return l.layer;
    r.fail("layer must be \"world\", \"cover\" or \"terrain\"");
  }

  // A part without "draw" is Plain. That look has no name in the table, so writing "plain" is
  // refused.
  static PartLook look(const Reader& r) {
    static constexpr std::pair<const char*, PartLook> kLooks[] = {
        {"rounded", PartLook::Rounded}, {"bags", PartLook::Bags},   {"crate", PartLook::Crate},
        {"crown", PartLook::Crown},     {"wheel", PartLook::Wheel}, {"cabin", PartLook::Cabin},
        {"barrel", PartLook::Barrel}};
    const json* v = r.find("draw");
    if (!v) return PartLook::Plain;
    if (v->is_string())
      for (const auto& [name, l] : kLooks)
        if (v->get<std::string>() == name) return l;
    r.fail("draw must be \"rounded\", \"bags\", \"crate\", \"crown\", \"wheel\", \"cabin\" or \"barrel\"");
  }

  std::string part_name(const Reader& r, const char* key) const {
    std::string n = r.text(key);
    // Group paths join names with '/', so a slash inside a name would read as another level of
    // grouping.
    if (n.find('/') != std::string::npos) r.fail(std::string(key) + " must not contain '/'");
    return n;
  }

  // Names need to be unique within their group, not across the list: "Tower1/Rail" and
  // "Tower2/Rail" can stand together. An ungrouped part is recorded with a leading '/', which the
  // message leaves out.
  void emit(const Reader& r, MapPart part, std::vector<MapPart>& out) {
    if (!names_.insert(part.group + "/" + part.name).second)
      r.fail("the name \"" + (part.group.empty() ? part.name : part.group + "/" + part.name) + "\" is used twice");
    out.push_back(std::move(part));
  }

  void parts(const json& list, const Frame& frame, const std::string& where, std::vector<MapPart>& out) {
    if (!list.is_array()) throw std::runtime_error(where + ": must be a list of parts");
    for (size_t i = 0; i < list.size(); ++i) part(list[i], frame, where + " entry " + std::to_string(i), out);
  }

  void part(const json& v, const Frame& frame, const std::string& where, std::vector<MapPart>& out) {
    if (!v.is_object()) throw std::runtime_error(where + ": must be an object");
    const char* kinds[] = {"box", "cylinder", "wall", "house", "use"};
    const char* kind = nullptr;
    // Goes through all the kinds instead of stopping at the first match, so that an entry with two
    // of them is refused rather than read as one.
    for (const char* k : kinds)
      if (v.contains(k)) {
        if (kind) throw std::runtime_error(where + ": has both \"" + kind + "\" and \"" + k + "\"");
        kind = k;
      }
    if (!kind) throw std::runtime_error(where + ": needs one of \"box\", \"cylinder\", \"wall\", \"house\", \"use\"");
    // Name the part in messages once its name is known.
    std::string label = where;
    // A use is labelled by its own name when it has one, since the prefab's name may appear in
    // many entries. The contains test is needed because reading a missing key of a const JSON
    // object is undefined.
    const json& n = std::string_view(kind) == "use" && v.contains("name") ? v["name"] : v[kind];
    if (n.is_string()) label += " (" + n.get<std::string>() + ")";
    Reader r(v, label);

    int count = 1;
    Vec3 step{0.0f};
    if (const json* rep = r.find("repeat")) {
      Reader rr(*rep, label + ": repeat");
      if (!rep->is_object()) rr.fail("must be an object with count and step");
      rr.only({"count", "step"});
      const json& c = rr.required("count");
      if (!c.is_number_integer() || c.get<long long>() < 1 || c.get<long long>() > 200)
        rr.fail("count must be a whole number from 1 to 200");
      count = static_cast<int>(c.get<long long>());
      step = rr.vec3("step");
    }
    for (int k = 0; k < count; ++k) {
      Frame f = frame;
      // The step is measured along the surrounding frame's axes, so a row inside a turned prefab
      // turns with it, while the entry's own yaw leaves the row's direction alone. Copy 0 stays in
      // place; with a step of (2, 0, 0), copy 2 is moved by 4.
      f.at = frame.place(step * static_cast<float>(k));
      // Copies are numbered to keep their names unique: "Post" with a count of 3 gives Post0,
      // Post1 and Post2. A count of 1 leaves the name as written.
      const std::string suffix = count > 1 ? std::to_string(k) : "";
      if (std::string_view(kind) == "box") {
        box(r, f, suffix, out);
      } else if (std::string_view(kind) == "cylinder") {
        cylinder(r, f, suffix, out);
      } else if (std::string_view(kind) == "wall") {
        wall(r, f, suffix, out);
      } else if (std::string_view(kind) == "house") {
        house(r, f, suffix, out);
      } else {
        use(r, f, suffix, out);
      }
    }
  }

  void box(const Reader& r, const Frame& f, const std::string& suffix, std::vector<MapPart>& out) {
    // The permitted keys are checked here because they depend on the kind. "repeat" has to be
    // listed although part has already read it.
    r.only({"box", "at", "size", "yaw", "color", "layer", "repeat", "draw"});
    MapPart p;
    p.kind = ShapeKind::Box;
    p.name = part_name(r, "box") + suffix;
    p.group = f.group;
    p.base = f.place(r.vec3("at"));
    p.size = r.vec3("size");
    if (!(p.size.x > 0 && p.size.y > 0 && p.size.z > 0)) r.fail("size must be positive in every direction");
    // Turns add up, so a box at 30 degrees in a prefab turned by 90 stands at 120.
    p.yaw = f.yaw + r.real_or("yaw", 0);
    const Paint c = paint(r, "color", f);
    p.color = c.color;
    p.surface = c.surface;
    p.layer = layer(r);
    p.look = look(r);
    emit(r, std::move(p), out);
  }

  void cylinder(const Reader& r, const Frame& f, const std::string& suffix, std::vector<MapPart>& out) {
    r.only({"cylinder", "at", "radius", "height", "color", "layer", "repeat", "draw"});
    MapPart p;
    p.kind = ShapeKind::Cylinder;
    p.name = part_name(r, "cylinder") + suffix;
    p.group = f.group;
    p.base = f.place(r.vec3("at"));
    const float radius = r.positive("radius");
    // The size holds the diameter in x and z: a radius of 0.5 gives 1. The builder halves size.x
    // to get the radius back. There is no yaw key, as a turned cylinder looks the same.
    p.size = {radius * 2, r.positive("height"), radius * 2};
    const Paint c = paint(r, "color", f);
    p.color = c.color;
    p.surface = c.surface;
    p.layer = layer(r);
    p.look = look(r);
    emit(r, std::move(p), out);
  }

  // A straight wall from one point to another on the floor, broken by gaps given as
  // distances along it from its start.
  void wall(const Reader& r, const Frame& f, const std::string& suffix, std::vector<MapPart>& out) {
    r.only({"wall", "from", "to", "y", "height", "thickness", "gaps", "color", "layer", "repeat"});
    const std::string name = part_name(r, "wall") + suffix;
    const engine::Vec2 from = r.vec2("from"), to = r.vec2("to");
    const float y = r.real_or("y", 0);
    const float height = r.positive("height"), thickness = r.positive("thickness");
    const Paint c = paint(r, "color", f);
    const int l = layer(r);
    const engine::Vec2 d = to - from;
    const float length = glm::length(d);
    // Also keeps the division by length below away from zero.
    if (length < 0.1f) r.fail("from and to must be at least 0.1 apart");
    std::vector<std::pair<float, float>> solid;
    float cursor = 0;
    if (const json* gaps = r.find("gaps")) {
      if (!gaps->is_array()) r.fail("gaps must be a list of [start, end] distances along the wall");
      for (size_t i = 0; i < gaps->size(); ++i) {
        const std::string what = "gaps entry " + std::to_string(i);
        auto g = r.numbers((*gaps)[i], 2, what);
        // Gaps must come in order and may touch but not overlap. For a wall of length 10 with gaps
        // [2, 4] and [4, 5], the cursor moves to 4 and then 5, and the solid pieces are 0 to 2 and
        // 5 to 10.
        if (!(g[0] >= cursor && g[1] > g[0] && g[1] <= length))
          r.fail(what + " must lie within the wall (0 to " + std::to_string(length) + "), after the gap before it");
        // A gap that starts at the cursor leaves nothing solid before it, so no piece of zero
        // length is made.
        if (g[0] > cursor) solid.emplace_back(cursor, g[0]);
        cursor = g[1];
      }
    }
    // Adds the rest after the last gap, or the whole wall when there are none. A gap reaching the
    // end adds nothing, and one covering the full length leaves the wall without parts.
    if (cursor < length) solid.emplace_back(cursor, length);
    // A segment's length lies along z, so the angle is measured from +z towards +x: a wall running
    // along z gets 0 and one running along +x gets 90.
    const float wall_yaw = std::atan2(d.x, d.y) * engine::math::kRad2Deg;
    const engine::Vec2 dir = d / length;
    Frame g = f;
    // The wall's name becomes a group, which lets the segments of different walls share the names
    // Segment0, Segment1 and so on.
    g.group = f.grouped(name);
    for (size_t i = 0; i < solid.size(); ++i) {
      const float mid = (solid[i].first + solid[i].second) * 0.5f;
      const engine::Vec2 at = from + dir * mid;
      MapPart p;
      p.kind = ShapeKind::Box;
      p.name = "Segment" + std::to_string(i);
      p.group = g.group;
      // Placed through the surrounding frame, as "from" and "to" are given in it. The second
      // number of those 2D points is z.
      p.base = f.place({at.x, y, at.y});
      p.size = {thickness, height, solid[i].second - solid[i].first};
      p.yaw = f.yaw + wall_yaw;
      p.color = c.color;
      p.surface = c.surface;
      p.layer = l;
      emit(r, std::move(p), out);
    }
  }

  // A flat-roofed house: its body, a roof slab a little larger, a door in the middle of
  // the front (+z before the yaw) and a row of windows per storey on front and back.
  void house(const Reader& r, const Frame& f, const std::string& suffix, std::vector<MapPart>& out) {
    r.only({"house", "at", "size", "yaw", "color", "roof", "trim", "repeat"});
    const std::string name = part_name(r, "house") + suffix;
    const Vec3 size = r.vec3("size");
    if (!(size.x >= 3 && size.y >= 3 && size.z >= 3)) r.fail("size must be at least 3 in every direction");
    Frame h = f;
    h.at = f.place(r.vec3("at"));
    h.yaw = f.yaw + r.real_or("yaw", 0);
    h.group = f.grouped(name);
    const Paint body = paint(r, "color", f), roof = paint(r, "roof", f), trim = paint(r, "trim", f);
    // Takes positions local to the house, with y measured from its floor, and places them through
    // the house's own frame, so the pieces follow its yaw.
    auto add = [&](const std::string& n, Vec3 local, Vec3 s, const Paint& c) {
      MapPart p;
      p.name = n;
      p.group = h.group;
      p.base = h.place(local);
      p.size = s;
      p.yaw = h.yaw;
      p.color = c.color;
      p.surface = c.surface;
      p.layer = fps::kLayerDefault;
      emit(r, std::move(p), out);
    };
    add("Body", {0, 0, 0}, size, body);
    // Rests on top of the body, so the house ends 0.35 above its given height. The extra 0.5 makes
    // an overhang of 0.25 on each side.
    add("Roof", {0, size.y, 0}, {size.x + 0.5f, 0.35f, size.z + 0.5f}, roof);
    // Centred 0.04 outside the front wall and 0.12 thick, the door sinks 0.02 into the body and
    // stands out by 0.1, which keeps its face off the wall's plane.
    add("Door", {0, 0, size.z * 0.5f + 0.04f}, {1.5f, 2.4f, 0.12f}, trim);
    // One column for about every 3 of width, less 1 for the edges, and at least one: a width of 10
    // gives 3, and a width of 3 would give 0 but is raised to 1.
    const int columns = std::max(1, static_cast<int>((size.x - 1.0f) / 3.0f));
    int n = 0;
    // y is a window's lower edge. A row is added while its 1.3 height ends at least 0.4 below the
    // roof: a height of 6 has rows at 1.1 and 4.1, as 5.4 still fits under 5.6.
    for (float y = 1.1f; y + 1.3f <= size.y - 0.4f; y += 3.0f) {
      for (int k = 0; k < columns; ++k) {
        // Centres the windows in equal columns: a width of 10 with 3 columns puts them at about
        // -3.33, 0 and 3.33.
        const float x = -size.x * 0.5f + (static_cast<float>(k) + 0.5f) * size.x / static_cast<float>(columns);
        for (float side : {1.0f, -1.0f}) {
          // Affects just the lowest row on the front, so the back and the upper storeys keep their
          // middle window. The counter moves on only when a window is added, so the numbering has
          // no holes.
          if (side > 0 && y < 2 && std::fabs(x) < 1.6f) continue;  // the door's place
          add("Window" + std::to_string(n++), {x, y, side * (size.z * 0.5f + 0.03f)}, {1.2f, 1.3f, 0.1f}, trim);
        }
      }
    }
  }

  void use(const Reader& r, const Frame& f, const std::string& suffix, std::vector<MapPart>& out) {
    r.only({"use", "name", "at", "yaw", "recolor", "repeat"});
    const json& which = r.required("use");
    if (!which.is_string()) r.fail("use must name a prefab");
    auto it = prefabs_.find(which.get<std::string>());
    if (it == prefabs_.end()) r.fail("prefab \"" + which.get<std::string>() + "\" is not defined");
    if (f.depth >= kMaxPrefabDepth) r.fail("prefabs nest deeper than " + std::to_string(kMaxPrefabDepth));
    // The copy carries the outer recolouring along, so it still applies to names this use does not
    // map itself.
    Frame g = f;
    g.at = f.place(r.vec3("at"));
    g.yaw = f.yaw + r.real_or("yaw", 0);
    // The use's own name becomes the group, so one prefab can be placed many times without its
    // part names clashing.
    g.group = f.grouped(part_name(r, "name") + suffix);
    g.depth = f.depth + 1;
    if (const json* rc = r.find("recolor")) {
      if (!rc->is_object()) r.fail("recolor must map palette names to palette names");
      for (const auto& item : rc->items()) {
        if (!item.value().is_string()) r.fail("recolor \"" + item.key() + "\" must name a palette colour");
        std::string target = item.value().get<std::string>();
        // A target is itself a name in the outer prefab, so the outer map is applied to it: if the
        // outer use maps a to b and this one maps c to a, c becomes b. Looking in f rather than g
        // keeps the result independent of the entries' order.
        if (auto outer = f.recolor.find(target); outer != f.recolor.end()) target = outer->second;
        g.recolor[item.key()] = target;
      }
    }
    parts(it->second, g, r.where() + ": prefab \"" + it->first + "\"", out);
  }

  MapEnvironment environment(const json& v, const std::string& where) {
    Reader r(v, where);
    if (!v.is_object()) r.fail("must be an object");
    std::string label = where;
    if (v.contains("name") && v["name"].is_string()) label += " (" + v["name"].get<std::string>() + ")";
    // A second reader for the same object, now that the name is known, so that later messages
    // carry it.
    Reader e(v, label);
    e.only({"name", "title", "ifScniperAllowed", "overview", "look", "parts", "points", "routes"});
    MapEnvironment env;
    env.name = part_name(e, "name");
    env.title = e.text("title");
    env.ifScniperAllowed = e.flag("ifScniperAllowed");
    const json& overview = e.required("overview");
    Reader o(overview, label + ": overview");
    if (!overview.is_object()) o.fail("must be an object with at and look_at");
    o.only({"at", "look_at"});
    env.overview_at = o.vec3("at");
    env.overview_look_at = o.vec3("look_at");
    // Two equal points would give the overview no direction to look in.
    if (glm::length(env.overview_look_at - env.overview_at) < 0.1f) o.fail("look_at must differ from at");
    if (const json* look = e.find("look")) env.look = read_look(*look, label + ": look");
    // Starts the names afresh, so environments can repeat the part names of the ground and of one
    // another.
    names_.clear();
    parts(e.required("parts"), Frame{}, label + ": parts", env.parts);

    const json& points = e.required("points");
    Reader pr(points, label + ": points");
    if (!points.is_object()) pr.fail("must be an object of point lists");
    std::vector<std::string_view> known(kPointListNames.begin(), kPointListNames.end());
    for (const auto& item : points.items())
      if (item.key().empty() || item.key()[0] != '_')
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
          pr.fail("unknown point list \"" + item.key() + "\"");
    for (int l = 0; l < kPointListCount; ++l) {
      const char* list_name = kPointListNames[static_cast<size_t>(l)];
      // Each list must be present, but it may be empty unless a minimum is set for it below.
      const json& list = pr.required(list_name);
      if (!list.is_array()) pr.fail(std::string(list_name) + " must be a list of [x, y, z, yaw] points");
      for (size_t i = 0; i < list.size(); ++i) {
        auto n = pr.numbers(list[i], 4, std::string(list_name) + " entry " + std::to_string(i));
        env.points[static_cast<size_t>(l)].push_back({{n[0], n[1], n[2]}, n[3]});
      }
    }
    // What the mission needs to start in either mode.
    auto at_least = [&](PointList l, size_t n, const char* why) {
      if (env.points[l].size() < n)
        pr.fail(std::string(kPointListNames[l]) + " needs at least " + std::to_string(n) + " points (" + why + ")");
    };
    at_least(kSpawiningPoints, 1, "the player's start");
    at_least(kSpawiningPointsPlayerTdm, 4, "the player and three companions");
    at_least(kSpawningPointsEnemyTdm, 4, "four enemies on distinct points");
    if (const json* routes = e.find("routes")) read_routes(*routes, label + ": routes", env.routes);
    return env;
  }

  static void read_routes(const json& list, const std::string& where, std::vector<MapRoute>& out) {
    Reader rl(list, where);
    if (!list.is_array()) rl.fail("must be a list of routes");
    // Routes have their own set of names, so a route may share its name with a part.
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
      const json& v = list[i];
      std::string label = where + " entry " + std::to_string(i);
      if (v.is_object() && v.contains("name") && v["name"].is_string()) label += " (" + v["name"].get<std::string>() + ")";
      Reader r(v, label);
      if (!v.is_object()) r.fail("must be an object with name and points");
      r.only({"name", "points"});
      MapRoute route;
      route.name = r.text("name");
      if (route.name.find('/') != std::string::npos) r.fail("name must not contain '/'");
      if (!names.insert(route.name).second) r.fail("the name \"" + route.name + "\" is used twice");
      const json& points = r.required("points");
      // One point is a post, not a route; the guard would stand there at once.
      if (!points.is_array() || points.size() < 2) r.fail("points must be a list of at least 2 [x, y, z] points");
      for (size_t k = 0; k < points.size(); ++k) {
        const std::string what = "points entry " + std::to_string(k);
        auto n = r.numbers(points[k], 3, what);
        const Vec3 p{n[0], n[1], n[2]};
        // Compares neighbours only, so a route may come back to an earlier point: A, B, A is
        // accepted.
        if (!route.points.empty() && glm::distance(p, route.points.back()) < 1.0f)
          r.fail(what + " must be at least 1 from the point before it");
        route.points.push_back(p);
      }
      out.push_back(std::move(route));
    }
  }

  std::string source_;
  std::map<std::string, Color> palette_;
  std::map<std::string, Surface> surfaces_;
  std::map<std::string, json> prefabs_;
  std::set<std::string> names_;
};

}  // namespace

// Makes a new Parser for each call, so nothing carries over from one map to the next.
MapData parse_map(const std::string& json_text, const std::string& source_name) {
  return engine::naming_faults(source_name, [&] { return Parser(source_name).parse(json_text); });
}

MapData load_map(const std::string& path) { return parse_map(engine::read_text_file(path), path); }

// The margin widens the sides but not the height: with a size of (2, 1, 4) and a margin of 0.5, a
// point counts while |x| is under 1.5 and |z| under 2.5. A cylinder is tested as the square around
// it.
bool part_contains(const MapPart& part, const Vec3& point, float margin) {
  // The underside counts as inside, with a small allowance for rounding, and the top does not, so
  // a point resting on a part is not in it.
  if (point.y < part.base.y - 1e-3f || point.y >= part.base.y + part.size.y) return false;
  // Turning the offset back by the part's yaw lines it up with the part's own axes, so the sides
  // can be compared directly.
  const Vec3 local = engine::math::euler(0, -part.yaw, 0) * (point - part.base);
  return std::fabs(local.x) < part.size.x * 0.5f + margin && std::fabs(local.z) < part.size.z * 0.5f + margin;
}

}  // namespace scenes::mission1
