/*
 * Builds mesh files as byte vectors, damages or edits them at known offsets, and checks what the
 * loader makes of them. The tests go through save_mesh_file and load_mesh_file on disk, or hand
 * bytes straight to parse_mesh. The offsets below describe the layout: a 20-byte header,
 * positions, then normals when stored, with the indices last. Changing the format means changing
 * these offsets, the hand-built triangles and the expected error texts together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/render/mesh_file.h"
#include "engine/render/mesh_primitives.h"
#include "tests/engine/render/temp_path.h"

using namespace engine::render;

namespace {

// Truncates, so a damaged file written to the same path fully replaces the one from the previous
// case.
void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies bytes in the host's order. The buffer must already hold at + 4 bytes, since nothing here
// grows or checks it.
void poke_u32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
void poke_f32(std::vector<uint8_t>& b, size_t at, float v) { std::memcpy(b.data() + at, &v, 4); }

// Header: magic, version, vertex count, index count, flags.
constexpr size_t kVersion = 4, kVertexCount = 8, kIndexCount = 12, kFlags = 16, kData = 20;

TEST(MeshFile, SavedMeshLoadsBackIdentical) {
  MeshPtr original = make_capsule();
  std::string path = test::temp_path("capsule.rmesh"), error;
  ASSERT_TRUE(save_mesh_file(*original, path, error)) << error;
  MeshPtr loaded = load_mesh_file(path, error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->name(), path);
  ASSERT_EQ(loaded->vertices().size(), original->vertices().size());
  // Positions, uvs and indices must survive bit for bit. Normals get a small tolerance because
  // loading brings them to unit length again, which can change the last digits.
  EXPECT_EQ(loaded->indices(), original->indices());
  for (size_t i = 0; i < original->vertices().size(); ++i) {
    EXPECT_EQ(loaded->vertices()[i].position, original->vertices()[i].position);
    EXPECT_EQ(loaded->vertices()[i].uv, original->vertices()[i].uv);
    EXPECT_NEAR(glm::distance(loaded->vertices()[i].normal, original->vertices()[i].normal), 0.0f, 1e-6f);
  }
  EXPECT_EQ(loaded->bounds().extents, original->bounds().extents);
}

TEST(MeshFile, PositionsOnlyFileGetsNormalsFromItsTriangles) {
  // One triangle facing -z, no normals or uvs stored.
  std::vector<uint8_t> b = {'R', 'M', 'S', 'H'};
  // With flags 0 the indices follow the positions directly: 20 + 36 + 12 = 68 bytes. The size has
  // to match exactly, as both missing and trailing bytes are rejected.
  b.resize(kData + 9 * 4 + 3 * 4);
  poke_u32(b, kVersion, 1);
  poke_u32(b, kVertexCount, 3);
  poke_u32(b, kIndexCount, 3);
  poke_u32(b, kFlags, 0);
  // The edges from the first corner are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0,
  // -1), the normal expected below.
  const float pos[9] = {0, 0, 0, 0, 1, 0, 1, 0, 0};
  std::memcpy(b.data() + kData, pos, sizeof pos);
  const uint32_t idx[3] = {0, 1, 2};
  std::memcpy(b.data() + kData + sizeof pos, idx, sizeof idx);
  std::string error;
  MeshPtr m = parse_mesh(b, "tri.rmesh", error);
  ASSERT_TRUE(m) << error;
  for (const MeshVertex& v : m->vertices()) {
    EXPECT_NEAR(v.normal.z, -1.0f, 1e-6f);
    EXPECT_EQ(v.uv, engine::Vec2(0.0f));
  }
}

// Each case spoils one thing in a valid box of 24 vertices and 36 indices. The cases also pin the
// order of checks: an index count of 35 leaves four bytes over, yet the error must speak of a
// multiple of 3, not of trailing bytes.
TEST(MeshFile, DamagedFilesAreRejectedWithTheFileAndTheReason) {
  const std::vector<uint8_t> good = encode_mesh(*make_box());
  // 24 positions of 12 bytes follow the header, so the first normal starts at 20 + 288 = 308.
  const size_t normals_at = kData + 24 * 12;
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* reason;
  } cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "not a mesh file"},
      {"wrong magic", [](auto& b) { b[0] = 'X'; }, "not a mesh file"},
      {"cut in the header", [](auto& b) { b.resize(10); }, "truncated header"},
      {"cut after the header", [](auto& b) { b.resize(kData); }, "truncated"},
      {"cut in the positions", [](auto& b) { b.resize(kData + 100); }, "truncated"},
      {"last index missing", [](auto& b) { b.resize(b.size() - 4); }, "truncated"},
      {"one byte short", [](auto& b) { b.pop_back(); }, "truncated"},
      {"trailing bytes", [](auto& b) { b.push_back(0); }, "trailing bytes"},
      {"future version", [](auto& b) { poke_u32(b, kVersion, 2); }, "unsupported format version 2"},
      {"no vertices", [](auto& b) { poke_u32(b, kVertexCount, 0); }, "vertex count 0"},
      {"absurd vertex count", [](auto& b) { poke_u32(b, kVertexCount, 0xFFFFFFFFu); }, "out of range"},
      {"partial triangle", [](auto& b) { poke_u32(b, kIndexCount, 35); }, "multiple of 3"},
      {"unknown flag", [](auto& b) { poke_u32(b, kFlags, 7); }, "unknown flags"},
      {"index past the vertices", [](auto& b) { poke_u32(b, b.size() - 4, 24); }, "past the 24 vertices"},
      {"NaN position", [](auto& b) { poke_f32(b, kData + 4, std::nanf("")); }, "position is not a finite number"},
      {"infinite normal", [=](auto& b) { poke_f32(b, normals_at, INFINITY); }, "normal is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    // The error string is new for each case, so a reason left from an earlier one cannot satisfy
    // the checks.
    std::string path = test::temp_path("damaged.rmesh"), error;
    write_file(path, bytes);
    EXPECT_EQ(load_mesh_file(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(MeshFile, StoredNormalsComeBackUnitLength) {
  // Finite normals whose squared length overflows a float, and one too short to have a direction.
  std::vector<uint8_t> b = encode_mesh(*make_box());
  const size_t normals_at = kData + 24 * 12;
  // 3e38 squared is far beyond a float's maximum of about 3.4e38, so a plain length would be
  // infinite. The direction must still come out as (0.707, -0.707) in x and y.
  poke_f32(b, normals_at, 3e38f);
  poke_f32(b, normals_at + 4, -3e38f);
  // Twelve bytes on is the second vertex's normal. Its squares underflow to zero, so the loader
  // must fall back to straight up.
  for (size_t k = 0; k < 3; ++k) poke_f32(b, normals_at + 12 + 4 * k, 1e-30f);
  std::string error;
  MeshPtr m = parse_mesh(b, "box.rmesh", error);
  ASSERT_TRUE(m) << error;
  EXPECT_NEAR(m->vertices()[0].normal.x, std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(m->vertices()[0].normal.y, -std::sqrt(0.5f), 1e-6f);
  EXPECT_EQ(m->vertices()[1].normal, engine::Vec3(0, 1, 0));
  for (const MeshVertex& v : m->vertices()) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
}

TEST(MeshFile, NormalsFromHugeOrFlatTrianglesAreStillUnitLength) {
  // Triangles whose edges' cross product overflows a float, and one with no area.
  const float far = 3e37f;
  // The first triangle faces -z and the second +z, so shared vertices 1 and 2 get opposing
  // contributions. The last three points lie on one line and belong to no other triangle, so
  // nothing gives them a direction.
  const float pos[] = {0, 0, 0, 0, far, 0, far, 0, 0, -far, -far, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};
  const uint32_t idx[] = {0, 1, 2, 1, 3, 2, 4, 5, 6};
  std::vector<uint8_t> b = {'R', 'M', 'S', 'H'};
  b.resize(kData + sizeof pos + sizeof idx);
  poke_u32(b, kVersion, 1);
  poke_u32(b, kVertexCount, 7);
  poke_u32(b, kIndexCount, 9);
  poke_u32(b, kFlags, 0);
  std::memcpy(b.data() + kData, pos, sizeof pos);
  std::memcpy(b.data() + kData + sizeof pos, idx, sizeof idx);
  std::string error;
  MeshPtr m = parse_mesh(b, "far.rmesh", error);
  ASSERT_TRUE(m) << error;
  // A NaN or zero normal fails this check too, so overflow and missing area are both caught.
  for (const MeshVertex& v : m->vertices()) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
}

TEST(MeshFile, MissingFileNamesThePath) {
  std::string error;
  EXPECT_EQ(load_mesh_file("/nonexistent/dir/model.rmesh", error), nullptr);
  EXPECT_EQ(error, "mesh file /nonexistent/dir/model.rmesh: cannot open");
}

}  // namespace
