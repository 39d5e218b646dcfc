// The scene's skid marks: the most recent mark cross-sections kept in a fixed
// ring, in world space, and redrawn as one procedural mesh in the frame after
// a section was added (or, where nothing is drawn, when the mesh is asked for). Wheels that slide hand it sections through
// AddSkidMark; each wheel remembers only the number of its last section, so
// that its next one continues the streak. Consecutive sections of a streak
// make one quad, dark by the sections' intensity (vertex colour alpha).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"

class Mesh;

class TavikSkidmarks final : public Component {
 public:
  /// One cross-section of a streak; every vector in world space.
  struct markSection {
    /// Contact point lifted by groundOffset along the normal.
    Vector3 pos;
    Vector3 normal;
    /// (direction across the streak, 1).
    Vector4 tangent;
    /// Edge points, set once the streak's direction is known.
    Vector3 posl, posr;
    /// Darkness, 0..1.
    float intensity = 0.0f;
    /// Number of the streak's previous section, −1 for the first of a streak.
    int lastIndex = 0;
  };

  /// Sections kept; the oldest is overwritten once the ring is full. Read at creation.
  int maxMarks = 1024;
  /// Width of a streak, metres.
  float markWidth = 0.275f;
  /// Lift above the ground, against z-fighting.
  float groundOffset = 0.02f;

  /// Adds a section continuing the streak whose last section is `lastIndex`
  /// (−1 starts a new streak) and returns its number, or −1 when nothing was
  /// added (a negative intensity). Intensities above 1 are stored as 1.
  int AddSkidMark(Vector3 pos, Vector3 normal, float intensity, int lastIndex);

  /// Sections added since creation; number n lives in slot n mod maxMarks.
  int sectionCount() const { return numMarks; }
  /// The section with this number (it may have been overwritten by a newer one).
  const markSection& section(int number) const { return skidmarks[Slot(number)]; }
  /// The mesh the scene draws, brought up to date with the sections.
  const Mesh& mesh() {
    if (updated) RebuildMesh();
    return *markMesh;
  }
  /// Redraws the streaks now (the frame's late update does it when needed).
  void RebuildMesh();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  int Slot(int number) const { return number % maxMarks; }
  void SetEdges(markSection& section, Vector3 across) const;

  int numMarks = 0;
  std::vector<markSection> skidmarks;
  bool updated = false;
  std::shared_ptr<Mesh> markMesh;
  // The rebuild's arrays, kept between rebuilds so that a steady number of
  // quads allocates nothing.
  std::vector<Vector3> vertices, normals;
  std::vector<Vector4> tangents;
  std::vector<Color> colors;
  std::vector<Vector2> uvs;
  std::vector<int> triangles;
};
