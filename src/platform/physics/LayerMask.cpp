/*
 * Keeps one process-wide table of 32 layer names and searches it to turn names into numbers and
 * masks; it is created on first use with layer 0 named.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Debug.h"

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}
}  // namespace

void LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer > 31) {
    Debug::LogError("SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  Names()[layer] = std::string(name);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // Names on layers 0 and 3 give 1 | 8 = 9.
  for (std::string_view n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
  return mask;
}
