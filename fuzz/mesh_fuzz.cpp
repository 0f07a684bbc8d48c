// Our binary model format (.rmesh): a mesh that is accepted must survive being written and
// read back (normals, unit length on reading, may move in their last bits).
#include <cmath>

#include "engine/render/mesh_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  std::string error;
  auto mesh = engine::render::parse_mesh({data, size}, "fuzz.rmesh", error);
  if (!mesh) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  const std::vector<uint8_t> again = engine::render::encode_mesh(*mesh);
  auto reread = engine::render::parse_mesh(again, "again.rmesh", error);
  FUZZ_CHECK(reread != nullptr);
  FUZZ_CHECK(reread->indices() == mesh->indices());
  FUZZ_CHECK(reread->vertices().size() == mesh->vertices().size());
  for (size_t i = 0; i < mesh->vertices().size(); ++i) {
    const auto &a = mesh->vertices()[i], &b = reread->vertices()[i];
    FUZZ_CHECK(a.position == b.position && a.uv == b.uv);
    for (int k = 0; k < 3; ++k) FUZZ_CHECK(std::abs(a.normal[k] - b.normal[k]) < 1e-4f);
  }
  return 0;
}
