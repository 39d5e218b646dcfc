// Small scenes for the renderer's tests: a camera at the origin looking along
// +Z and coloured shapes placed in front of it.
#pragma once

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

inline std::shared_ptr<Material> Unlit(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  m->lit = false;
  return m;
}

inline Camera& AddCamera(Vector3 position = {}, Color background = Color::black(), float fieldOfView = 60.0f) {
  GameObject& o = GameObject::Create("Camera");
  o.transform().SetPosition(position);
  Camera& c = o.AddComponent<Camera>();
  c.clearFlags = Camera::ClearFlags::SolidColor;
  c.backgroundColor = background;
  c.fieldOfView = fieldOfView;
  return c;
}

inline GameObject& AddShape(PrimitiveType shape, Vector3 position, std::shared_ptr<Material> material,
                            Vector3 scale = Vector3::one()) {
  GameObject& o = GameObject::Create("Shape");
  o.transform().SetPosition(position);
  o.transform().SetLocalScale(scale);
  o.AddComponent<MeshFilter>(Mesh::Primitive(shape));
  o.AddComponent<MeshRenderer>(std::move(material));
  return o;
}
