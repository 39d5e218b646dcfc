/*
 * Builds a root object for tyre marks: a renderer with a see-through, unlit material and an empty
 * mesh filter beside the TavikSkidmarks component.
 */
#include "scenes/Skidmarks.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/TavikSkidmarks.h"

GameObject& BuildSkidmarks() {
  GameObject& marks = GameObject::Create("Skidmarks");
  auto material = std::make_shared<Material>();
  material->name = "Skidmark";
  // The vertex colours are black; their alpha is the section's intensity.
  material->color = {1, 1, 1, 0.75f};
  // Lets the alphas blend: a section at full intensity is 0.75 opaque, one at half 0.375.
  material->transparent = true;
  material->lit = false;
  marks.AddComponent<MeshFilter>();
  marks.AddComponent<MeshRenderer>(material);
  marks.AddComponent<TavikSkidmarks>();
  return marks;
}
