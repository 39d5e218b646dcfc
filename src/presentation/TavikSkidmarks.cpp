#include "presentation/TavikSkidmarks.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

void TavikSkidmarks::Awake() {
  if (maxMarks < 1) {
    Debug::LogError("TavikSkidmarks: maxMarks must be at least 1; keeping 1");
    maxMarks = 1;
  }
  skidmarks.assign(static_cast<size_t>(maxMarks), markSection{});
  markMesh = std::make_shared<Mesh>();
  MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
  filter->mesh = markMesh;
  const size_t quads = static_cast<size_t>(maxMarks);
  vertices.reserve(4 * quads);
  normals.reserve(4 * quads);
  tangents.reserve(4 * quads);
  colors.reserve(4 * quads);
  uvs.reserve(4 * quads);
  triangles.reserve(6 * quads);
}

void TavikSkidmarks::Start() {
  // Sections are stored in world coordinates and drawn in this object's frame.
  if (transform().position() != Vector3::zero()) transform().SetPosition(Vector3::zero());
}

void TavikSkidmarks::SetEdges(markSection& s, Vector3 across) const {
  s.posl = s.pos + across * (markWidth * 0.5f);
  s.posr = s.pos - across * (markWidth * 0.5f);
  s.tangent = Vector4(across, 1.0f);
}

int TavikSkidmarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
  intensity = std::min(intensity, 1.0f);
  if (intensity < 0.0f) return -1;
  markSection& curr = skidmarks[Slot(numMarks)];
  curr.pos = pos + normal * groundOffset;
  curr.normal = normal;
  curr.intensity = intensity;
  curr.lastIndex = lastIndex;
  if (lastIndex != -1) {
    markSection& last = skidmarks[Slot(lastIndex)];
    const Vector3 across = Vector3::Cross(curr.pos - last.pos, normal).normalized();
    SetEdges(curr, across);
    // The streak's first section takes the direction of its second.
    if (last.lastIndex == -1) SetEdges(last, across);
  }
  updated = true;
  return numMarks++;
}

void TavikSkidmarks::LateUpdate() {
  if (updated) RebuildMesh();
}

void TavikSkidmarks::RebuildMesh() {
  updated = false;
  vertices.clear();
  normals.clear();
  tangents.clear();
  colors.clear();
  uvs.clear();
  triangles.clear();
  const int live = std::min(numMarks, maxMarks);
  for (int j = 0; j < live; ++j) {
    const markSection& curr = skidmarks[j];
    // A quad needs its streak's previous section still in the ring.
    if (curr.lastIndex == -1 || curr.lastIndex <= numMarks - maxMarks) continue;
    const markSection& last = skidmarks[Slot(curr.lastIndex)];
    const int k = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {last.posl, last.posr, curr.posl, curr.posr});
    normals.insert(normals.end(), {last.normal, last.normal, curr.normal, curr.normal});
    tangents.insert(tangents.end(), {last.tangent, last.tangent, curr.tangent, curr.tangent});
    const Color older{0, 0, 0, last.intensity}, newer{0, 0, 0, curr.intensity};
    colors.insert(colors.end(), {older, older, newer, newer});
    uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    triangles.insert(triangles.end(), {k, k + 2, k + 1, k + 2, k + 3, k + 1});
  }
  Mesh& m = *markMesh;
  m.Clear();
  m.SetVertices(vertices);
  m.SetNormals(normals);
  m.SetTangents(tangents);
  m.SetTriangles(triangles);
  m.SetColors(colors);
  m.SetUVs(uvs);
}
