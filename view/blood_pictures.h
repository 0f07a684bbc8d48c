#pragma once
// The blood splatters the damage overlay chooses from, drawn in code: radial splats with
// spikes, droplets and drips and a darker rim, near the edges of the picture and
// transparent elsewhere, so the middle of the view stays clear.
#include <vector>

#include "engine/texture.h"

inline constexpr int kBloodPictureWidth = 512;
inline constexpr int kBloodPictureHeight = 320;
inline constexpr int kBloodPictureCount = 4;

// One splatter (variant taken modulo kBloodPictureCount); the same pixels on every call.
engine::Image make_blood_picture(int variant);
// Every splatter as a sprite, made on the first call and shared for the program's life.
const std::vector<engine::SpritePtr>& blood_pictures();
