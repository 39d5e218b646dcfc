// Names of the 32 object layers and bit masks built from them. A mask has bit
// n set for layer n; queries and the collision matrix take such masks.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
 public:
  static constexpr int kAll = ~0;

  /// Gives layer 0..31 a name; scene set-up names the layers it uses.
  static void SetLayerName(int layer, std::string_view name);
  /// The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or "" if it has none.
  static std::string LayerToName(int layer);
  /// The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};
