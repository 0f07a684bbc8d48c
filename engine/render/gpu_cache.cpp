/*
 * Hands out GL names for textures and meshes, creating them on first request and uploading
 * whenever the state recorded in an entry differs from the source. Entries refer to their sources
 * through weak pointers, so the cache keeps none of them alive, and collect_garbage drops the
 * entries whose source has expired. Lookups may change the bound texture, vertex array and array
 * buffer, so callers cannot rely on earlier bindings. Both upload functions record the new
 * version, which stops the next lookup from uploading again.
 */
#include "engine/render/gpu_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace engine::render {

GpuCache::GpuCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps, and this texture has one level only, so it would
  // be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.name);
  for (auto& [id, e] : meshes_) {
    glDeleteVertexArrays(1, &e.gpu.vao);
    glDeleteBuffers(1, &e.gpu.vertex_buffer);
    glDeleteBuffers(1, &e.gpu.index_buffer);
  }
  glDeleteTextures(1, &white_);
}

// Finds the entry through the memo or the map, then compares its recorded state with the texture
// and uploads on a difference. The result is a usable name in every case, with white standing in
// when there is nothing to show.
uint32_t GpuCache::texture(const TexturePtr& t) {
  if (!t || t->width() <= 0 || t->height() <= 0) return white_;
  TextureEntry* e = nullptr;
  if (last_texture_ && last_texture_id_ == t->id()) {
    e = last_texture_;
  } else {
    auto it = textures_.find(t->id());
    if (it == textures_.end()) {
      // Image is plain data: never trust its size fields over the pixel buffer.
      if (!pixels_fit(*t)) return white_;
      // The entry is made only after the size check, so a refused texture leaves nothing behind
      // and is checked again on the next call.
      it = textures_.try_emplace(t->id()).first;
      glGenTextures(1, &it->second.name);
      it->second.owner = t;
    }
    e = &it->second;
    // Pointers to unordered_map elements survive insertions and rehashing, so the memo stays valid
    // until an entry is erased.
    last_texture_id_ = t->id();
    last_texture_ = e;
  }
  if (e->version != t->version() || e->filter != t->filter || e->wrap != t->wrap || e->format != t->format) {
    // A change of filter or wrap alone needs no pixels, so the size check is skipped for it.
    const bool pixels = e->version != t->version() || e->format != t->format;
    // With bad new pixels, an entry uploaded before keeps showing its old contents; version 0
    // marks one that was never filled.
    if (pixels && !pixels_fit(*t)) return e->version ? e->name : white_;
    upload(*e, *t);
  }
  return e->name;
}

// Compares the buffer length with what GL will read: a 64 x 32 texture needs 2048 coverage bytes,
// or 8192 bytes of RGBA. The factors are widened to size_t before multiplying, so the product is
// not computed in int.
bool GpuCache::pixels_fit(const Texture& t) {
  if (const auto* c = t.coverage(); c && t.format == TextureFormat::WhiteAlpha)
    return c->size() >= static_cast<size_t>(t.width()) * static_cast<size_t>(t.height());
  const Image& img = t.image();
  return img.rgba.size() >= static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4;
}

void GpuCache::upload(TextureEntry& e, Texture& t) {
  glBindTexture(GL_TEXTURE_2D, e.name);
  // Rows are tightly packed. With the default alignment of 4, a one-byte-per-texel image 3 wide
  // would be read as if each row took 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (e.version != t.version() || e.format != t.format) {
    // Rows go up as stored (top first), so texel row 0 is the image's top; shaders sample
    // at 1 - v to keep v pointing up as sprite rects and interface uvs expect.
    const int width = t.width(), height = t.height();
    // Storage of the same size and format is overwritten in place; anything else is allocated
    // again.
    const bool same_storage = e.version != 0 && e.width == width && e.height == height && e.format == t.format;
    if (t.format == TextureFormat::WhiteAlpha) {
      // A texture made from its coverage uploads it as it is; otherwise the alpha is taken
      // from the full pixels.
      const std::vector<uint8_t>* alpha = t.coverage();
      std::vector<uint8_t> taken;
      if (!alpha) {
        const Image& img = t.image();
        taken.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        // Alpha is the fourth byte of each pixel, so texel 2 takes byte 11.
        for (size_t i = 0; i < taken.size(); ++i) taken[i] = img.rgba[i * 4 + 3];
        alpha = &taken;
      }
      if (same_storage) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, alpha->data());
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha->data());
        // Only one channel is stored. The swizzle makes a stored 128 sample as white with alpha
        // 128/255, so shaders need no special case.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
      }
    } else if (same_storage) {
      const Image& img = t.image();
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    } else {
      const Image& img = t.image();
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
      // Swizzle is kept with the texture name, so a name that held WhiteAlpha before must be set
      // back to the plain order.
      const GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    ++uploads_;
  }
  GLint filter = t.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  GLint wrap = t.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  GLint min_filter = filter;
  if (t.filter == TextureFilter::Trilinear) {
    // Mipmaps are rebuilt when the pixels may have changed or the filter has just become
    // trilinear; a new wrap mode alone does not need it.
    if (e.version != t.version() || e.filter != t.filter) glGenerateMipmap(GL_TEXTURE_2D);
    min_filter = GL_LINEAR_MIPMAP_LINEAR;
    if (anisotropy_ < 0) {
      // Set to 0 before asking, so the query is not repeated and 0 stays as the answer where the
      // extension is missing or the renderer is software.
      anisotropy_ = 0;
      // Software rasterisers offer the extension, but their anisotropic sampling costs
      // seconds a frame on surfaces seen at a grazing angle (measured with llvmpipe).
      const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
      const std::string name = renderer ? renderer : "";
      const bool software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                            name.find("swrast") != std::string::npos || name.find("SWR") != std::string::npos;
      if (!software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        anisotropy_ = std::min(most, 8.0f);
      }
    }
    // The lower of the two limits wins: a driver maximum of 16 is stored as 8, and a wanted level
    // of 4 then gives 4.
    const float level = std::min(anisotropy_, wanted_anisotropy_);
    if (level > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Recorded last, because the comparisons above need the values of the previous upload.
  e.version = t.version();
  e.width = t.width();
  e.height = t.height();
  e.filter = t.filter;
  e.wrap = t.wrap;
  e.format = t.format;
  // The driver keeps its own copy; ours is made again from the source if it is ever needed.
  if (t.releasable()) t.release_pixels();
}

// Returns null for a missing mesh or one without indices. The pointer refers into the map, so it
// must not be kept across collect_garbage.
const GpuMesh* GpuCache::mesh(const MeshPtr& m) {
  if (!m || m->indices().empty()) return nullptr;
  auto [it, inserted] = meshes_.try_emplace(m->id());
  MeshEntry& e = it->second;
  if (inserted) {
    e.owner = m;
    glGenVertexArrays(1, &e.gpu.vao);
    glGenBuffers(1, &e.gpu.vertex_buffer);
    glGenBuffers(1, &e.gpu.index_buffer);
    // The vertex array records the attribute layout and the index buffer binding, so this setup is
    // done once per mesh.
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertex_buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.index_buffer);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // A divisor of 1 advances these attributes once per instance instead of once per vertex.
    for (GLuint a = 3; a <= 6; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  // A new entry has version 0 while a Mesh starts at 1, so the first request uploads.
  if (e.version != m->version()) upload(e, *m);
  return &e.gpu;
}

void GpuCache::upload(MeshEntry& e, const Mesh& m) {
  // The index buffer is reached through the vertex array's own binding, so this bind must come
  // before the GL_ELEMENT_ARRAY_BUFFER upload. The array buffer is not part of that state and is
  // bound separately.
  glBindVertexArray(e.gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices().size() * sizeof(MeshVertex)),
               m.vertices().data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices().size() * sizeof(uint32_t)),
               m.indices().data(), GL_STATIC_DRAW);
  e.gpu.index_count = static_cast<int32_t>(m.indices().size());
  e.version = m.version();
  ++uploads_;
}

void GpuCache::collect_garbage() {
  // The memo may point at an entry erased below, so it is cleared first.
  last_texture_ = nullptr;
  last_texture_id_ = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.gpu.vao);
      glDeleteBuffers(1, &it->second.gpu.vertex_buffer);
      glDeleteBuffers(1, &it->second.gpu.index_buffer);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::render
