#pragma once
// Cutting sprites out of a downloaded sheet.
#include <string>
#include <vector>

#include "engine/texture.h"

namespace engine::net {

// A region in pixels from the texture's lower-left corner, as Sprite keeps it; the pivot
// is clamped to [0, 1]. Null when there is no texture or the region is empty or leaves it.
SpritePtr cut_sprite(const TexturePtr& texture, const Rect& rect, Vec2 pivot = {0.5f, 0.5f}, std::string name = {});

// The same region given from the top-left corner, as sheets are drawn.
Rect rect_from_top_left(const Texture& texture, float x, float y, float width, float height);

// A sheet of columns x rows equal cells, numbered row by row from the top-left: element
// k is cell (row k / columns from the top, column k % columns). Cells named "<name>_<k+1>".
// Empty when the texture is missing or its size does not divide into whole cells.
std::vector<SpritePtr> cut_grid(const TexturePtr& texture, int columns, int rows, Vec2 pivot = {0.5f, 0.5f});

}  // namespace engine::net
