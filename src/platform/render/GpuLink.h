// The tie between a CPU-side resource (a Mesh, a Texture) and its copy on the
// graphics device. The resource owns its data; the render system uploads it on
// first use and again whenever the resource's version has moved on. A link made
// by a device that has since closed is stale, and the next device uploads the
// resource afresh.
#pragma once

#include <cstdint>

struct GpuLink {
  enum class Kind { Mesh, Texture };
  /// Set by the open device: frees the device copy of a resource being destroyed.
  using ReleaseFn = void (*)(Kind kind, std::uint32_t device, std::uint32_t slot);
  static inline ReleaseFn releaseHook = nullptr;

  /// Versions come from one counter, so no two changes of any resources share a number.
  static std::uint32_t NextVersion() { return ++versionCounter_; }

  std::uint32_t device = 0;  // generation of the device holding the copy; 0: none
  std::uint32_t slot = 0;    // that device's slot for it
  std::uint32_t uploadedVersion = 0;

  GpuLink() = default;
  // A copy gets a device copy of its own; assignment keeps the target's link,
  // which the new version then refreshes.
  GpuLink(const GpuLink&) {}
  GpuLink& operator=(const GpuLink&) { return *this; }

  void Release(Kind kind) {
    if (device != 0 && releaseHook) releaseHook(kind, device, slot);
    device = 0;
  }

 private:
  static inline std::uint32_t versionCounter_ = 0;
};
