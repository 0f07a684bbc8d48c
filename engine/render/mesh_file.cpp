/*
 * Converts between Mesh objects and the binary model format. Loading reads the whole file into
 * memory and hands it to parse_mesh, which checks the header and the exact data size before
 * allocating arrays, then reads positions, normals, uvs and indices in that order. Saving goes
 * through encode_mesh, which writes the same order with both optional blocks present. Failures
 * come back as a null mesh or false, with the reason in the error string.
 */
#include "engine/render/mesh_file.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine::render {
namespace {

static_assert(std::endian::native == std::endian::little, "the mesh format is read in place as little-endian");

constexpr char kMagic[4] = {'R', 'M', 'S', 'H'};
constexpr uint32_t kMaxVertices = 1u << 24;
constexpr uint32_t kMaxIndices = 3u << 24;
constexpr uint32_t kFlagNormals = 1, kFlagUvs = 2;

// A forward cursor over bytes it does not own, so the buffer must outlive it. A read that runs
// past the end fails without moving the position.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : bytes_(b) {}
  bool u32(uint32_t& out) { return raw(&out, 4); }
  bool floats(float* out, size_t count) {
    if (!raw(out, count * 4)) return false;
    // One NaN or infinity would spread into the bounds and normals, so it fails the read, though
    // the bytes are already consumed.
    for (size_t i = 0; i < count; ++i)
      if (!std::isfinite(out[i])) return false;
    return true;
  }
  bool raw(void* out, size_t n) {
    // Compared by subtraction because pos_ never passes the size, whereas pos_ + n could wrap for
    // a huge n.
    if (bytes_.size() - pos_ < n) return false;
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  size_t remaining() const { return bytes_.size() - pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

void put(std::vector<uint8_t>& out, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}

}  // namespace

// The order of the checks matters: counts are limited before sizes are computed from them, and the
// size is matched before any array is allocated, so a short file with large counts is refused
// cheaply.
MeshPtr parse_mesh(std::span<const uint8_t> bytes, const std::string& name, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = "mesh file " + name + ": " + what;
    return nullptr;
  };
  Reader r(bytes);
  char magic[4];
  if (!r.raw(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return fail("not a mesh file (no RMSH header)");
  uint32_t version = 0, vcount = 0, icount = 0, flags = 0;
  if (!r.u32(version) || !r.u32(vcount) || !r.u32(icount) || !r.u32(flags)) return fail("truncated header");
  if (version != kMeshFileVersion) return fail("unsupported format version " + std::to_string(version));
  if (vcount == 0 || vcount > kMaxVertices) return fail("vertex count " + std::to_string(vcount) + " out of range");
  if (icount == 0 || icount > kMaxIndices || icount % 3 != 0)
    return fail("index count " + std::to_string(icount) + " is not a positive multiple of 3 within limits");
  if (flags & ~(kFlagNormals | kFlagUvs)) return fail("unknown flags " + std::to_string(flags));

  uint64_t floats_per_vertex = 3 + ((flags & kFlagNormals) ? 3 : 0) + ((flags & kFlagUvs) ? 2 : 0);
  // A single triangle with normals and uvs has 8 floats per vertex: 3 * 8 * 4 + 3 * 4 = 108 bytes
  // after the header.
  uint64_t expected = uint64_t(vcount) * floats_per_vertex * 4 + uint64_t(icount) * 4;
  if (r.remaining() < expected)
    return fail("truncated: " + std::to_string(r.remaining()) + " bytes of data, " + std::to_string(expected) +
                " expected");
  if (r.remaining() > expected) return fail("trailing bytes after the indices");

  std::vector<MeshVertex> v(vcount);
  // Sized for three floats per vertex and reused for each block; uvs fill only the first two
  // thirds.
  std::vector<float> buf(size_t(vcount) * 3);
  if (!r.floats(buf.data(), buf.size())) return fail("a position is not a finite number");
  for (uint32_t k = 0; k < vcount; ++k) v[k].position = {buf[k * 3], buf[k * 3 + 1], buf[k * 3 + 2]};
  if (flags & kFlagNormals) {
    if (!r.floats(buf.data(), buf.size())) return fail("a normal is not a finite number");
    for (uint32_t k = 0; k < vcount; ++k) {
      // Stored normals need not be unit length; a zero one becomes (0, 1, 0).
      v[k].normal = unit_normal(Vec3(buf[k * 3], buf[k * 3 + 1], buf[k * 3 + 2]));
    }
  }
  if (flags & kFlagUvs) {
    if (!r.floats(buf.data(), size_t(vcount) * 2)) return fail("a uv is not a finite number");
    for (uint32_t k = 0; k < vcount; ++k) v[k].uv = {buf[k * 2], buf[k * 2 + 1]};
  }
  std::vector<uint32_t> idx(icount);
  // The result needs no check, since the size match above leaves exactly these bytes.
  r.raw(idx.data(), size_t(icount) * 4);

  auto mesh = std::make_shared<Mesh>(name);
  std::string why;
  // Index values are still unchecked at this point; set refuses any that lie past the vertices.
  if (!mesh->set(std::move(v), std::move(idx), why)) return fail(why);
  // Must follow set, as it works on the stored triangles.
  if (!(flags & kFlagNormals)) mesh->recalculate_normals();
  return mesh;
}

MeshPtr load_mesh_file(const std::string& path, std::string& error) {
  // Opening at the end makes tellg return the file size, which is why seekg goes back to 0 before
  // reading.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "mesh file " + path + ": cannot open";
    return nullptr;
  }
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > kMeshFileMaxBytes) {
    error = "mesh file " + path + ": size " + std::to_string(size) + " bytes is over the limit";
    return nullptr;
  }
  // An empty file gets through to parse_mesh and fails there on the magic.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "mesh file " + path + ": read failed";
    return nullptr;
  }
  return parse_mesh(bytes, path, error);
}

std::vector<uint8_t> encode_mesh(const Mesh& mesh) {
  std::vector<uint8_t> out;
  uint32_t vcount = static_cast<uint32_t>(mesh.vertices().size());
  uint32_t icount = static_cast<uint32_t>(mesh.indices().size());
  uint32_t header[4] = {kMeshFileVersion, vcount, icount, kFlagNormals | kFlagUvs};
  // The header takes 20 bytes, a vertex 12 + 12 + 8 = 32 and an index 4, so one triangle encodes
  // to 20 + 96 + 12 = 128 bytes.
  out.reserve(20 + size_t(vcount) * 32 + size_t(icount) * 4);
  put(out, kMagic, 4);
  put(out, header, sizeof header);
  // The format stores whole blocks rather than interleaved vertices, hence one pass per attribute.
  for (const MeshVertex& v : mesh.vertices()) put(out, &v.position, 12);
  for (const MeshVertex& v : mesh.vertices()) put(out, &v.normal, 12);
  for (const MeshVertex& v : mesh.vertices()) put(out, &v.uv, 8);
  put(out, mesh.indices().data(), size_t(icount) * 4);
  return out;
}

bool save_mesh_file(const Mesh& mesh, const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes = encode_mesh(mesh);
  // Old contents are dropped, since leftover bytes after the indices would make parse_mesh refuse
  // the file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "mesh file " + path + ": cannot write";
    return false;
  }
  return true;
}

}  // namespace engine::render
