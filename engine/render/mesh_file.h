#pragma once
// Our model format (".rmesh"), little-endian binary:
//   bytes 0-3   magic "RMSH"
//   u32         format version (1)
//   u32         vertex count  (1 .. 16,777,216)
//   u32         index count   (a multiple of 3, at most 50,331,648)
//   u32         flags: bit 0 normals present, bit 1 uvs present (other bits must be 0)
//   f32 x 3n    positions
//   f32 x 3n    normals (when flagged; otherwise computed from the triangles)
//   f32 x 2n    uvs (when flagged; otherwise 0)
//   u32 x i     indices (triangles, clockwise seen from outside)
// The file must end exactly there; every float must be finite, every index in range.
#include <cstdint>
#include <span>
#include <string>

#include "engine/render/mesh.h"

namespace engine::render {

inline constexpr uint32_t kMeshFileVersion = 1;
inline constexpr uint64_t kMeshFileMaxBytes = 256ull << 20;

// Null on failure, with `error` naming the file and what is wrong.
MeshPtr load_mesh_file(const std::string& path, std::string& error);
MeshPtr parse_mesh(std::span<const uint8_t> bytes, const std::string& name, std::string& error);
bool save_mesh_file(const Mesh& mesh, const std::string& path, std::string& error);
std::vector<uint8_t> encode_mesh(const Mesh& mesh);

}  // namespace engine::render
