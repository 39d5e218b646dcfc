// A colour channel 0..1 as the byte 0..255 that textures and vertex colours store.
#pragma once

#include <cstdint>

#include "platform/core/Mathf.h"

inline std::uint8_t ColorByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
