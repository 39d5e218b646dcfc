/*
 * Draws tyre streaks as one mesh built from a ring of maxMarks sections. AddSkidMark stores a
 * section and returns its number, which the caller passes back to continue the streak; -1 starts a
 * new one. Adding only raises a flag, so LateUpdate rebuilds once however many sections came in,
 * and the flag stays up while nothing is drawn. Awake sizes the ring and must run before the first
 * section is added.
 */
#include "presentation/TavikSkidmarks.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderSystem.h"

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
  // The most a rebuild can need is one quad per section: 4 vertices and 6 indices each.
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

// Expects `across` at unit length: a markWidth of 0.3 then puts each edge 0.15 from the centre.
void TavikSkidmarks::SetEdges(markSection& s, Vector3 across) const {
  s.posl = s.pos + across * (markWidth * 0.5f);
  s.posr = s.pos - across * (markWidth * 0.5f);
  s.tangent = Vector4(across, 1.0f);
}

int TavikSkidmarks::AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex) {
  intensity = std::min(intensity, 1.0f);
  // Nothing is stored, and the -1 ends the streak of a caller that passes it back.
  if (intensity < 0.0f) return -1;
  markSection& curr = skidmarks[Slot(numMarks)];
  curr.pos = pos + normal * groundOffset;
  curr.normal = normal;
  curr.intensity = intensity;
  curr.lastIndex = lastIndex;
  // A streak's first section has no direction yet, so its edges wait for the second; until then no
  // quad uses them.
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
  if (updated && RenderSystem::drawing()) RebuildMesh();
}

void TavikSkidmarks::RebuildMesh() {
  updated = false;
  const int live = std::min(numMarks, maxMarks);
  // A quad needs its streak's previous section still in the ring.
  auto drawn = [this](const markSection& s) { return s.lastIndex != -1 && s.lastIndex > numMarks - maxMarks; };
  // Counted first to size the arrays exactly. With maxMarks 4 and numMarks 10, a section linked to
  // 7 counts and one linked to 6 does not.
  size_t quads = 0;
  for (int j = 0; j < live; ++j) quads += drawn(skidmarks[j]);
  // Resizing within the reserved capacity allocates nothing.
  vertices.resize(4 * quads);
  normals.resize(4 * quads);
  tangents.resize(4 * quads);
  colors.resize(4 * quads);
  uvs.resize(4 * quads);
  triangles.resize(6 * quads);
  size_t v = 0, t = 0;
  for (int j = 0; j < live; ++j) {
    const markSection& curr = skidmarks[j];
    if (!drawn(curr)) continue;
    const markSection& last = skidmarks[Slot(curr.lastIndex)];
    vertices[v] = last.posl;
    vertices[v + 1] = last.posr;
    vertices[v + 2] = curr.posl;
    vertices[v + 3] = curr.posr;
    normals[v] = normals[v + 1] = last.normal;
    normals[v + 2] = normals[v + 3] = curr.normal;
    tangents[v] = tangents[v + 1] = last.tangent;
    tangents[v + 2] = tangents[v + 3] = curr.tangent;
    colors[v] = colors[v + 1] = Color{0, 0, 0, last.intensity};
    colors[v + 2] = colors[v + 3] = Color{0, 0, 0, curr.intensity};
    uvs[v] = {0, 0};
    uvs[v + 1] = {1, 0};
    uvs[v + 2] = {0, 1};
    uvs[v + 3] = {1, 1};
    const int k = static_cast<int>(v);
    // For the first quad this gives triangles 0, 2, 1 and 2, 3, 1, which share an edge and wind
    // the same way.
    const int quad[6] = {k, k + 2, k + 1, k + 2, k + 3, k + 1};
    std::copy(quad, quad + 6, triangles.begin() + static_cast<std::ptrdiff_t>(t));
    v += 4;
    t += 6;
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
