/*
 * Runs a burst from OnEnable: emission goes on at once, and two delayed calls, named as in
 * operations(), start the sound and end the smoke. Meanwhile FixedUpdate keeps lowering the volume
 * of the sound.
 */
#include "presentation/SmokeIntanition.h"

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kSoundDelay = 0.2f;  // seconds
constexpr float kSmokeFor = 1.2f;
}  // namespace

const OperationTable& SmokeIntanition::operations() const {
  static const OperationTable table = OperationTable::Of<SmokeIntanition>(
      {{"DisableSmoke", &SmokeIntanition::DisableSmoke},
       {"disaleSkidSound", &SmokeIntanition::disaleSkidSound},
       {"StartSkidSound", &SmokeIntanition::StartSkidSound}});
  return table;
}

void SmokeIntanition::SmokeInit() {
  wheelParticles.clear();
  for (const Handle<WheelCollider>& wheel : allWheelColliders) {
    ParticleEmitter* emitter = nullptr;
    if (wheel && wheelSmoke) {
      GameObject& smoke = Instantiate(*wheelSmoke, transform().position(), transform().rotation());
      smoke.transform().SetParent(&wheel->transform());
      // Relative to the new parent, so it has to follow SetParent; it replaces the position given
      // at creation.
      smoke.transform().SetLocalPosition({});
      emitter = smoke.GetComponent<ParticleEmitter>();
      if (emitter) emitter->emitting = false;
    }
    // A missing wheel keeps its place in the list, so emitter i stays wheel i's.
    wheelParticles.emplace_back(emitter);
  }
}

void SmokeIntanition::OnEnable() {
  // Missing wheels have entries too, so the sizes differ only when the list was not built for the
  // current wheels.
  if (wheelParticles.size() != allWheelColliders.size()) SmokeInit();
  SmokeInstantiateRate();
  Invoke("StartSkidSound", kSoundDelay);
  Invoke("DisableSmoke", kSmokeFor);
}

void SmokeIntanition::SmokeInstantiateRate() {
  for (const Handle<ParticleEmitter>& e : wheelParticles)
    if (e) e->emitting = true;
}

void SmokeIntanition::FixedUpdate() {
  // A full volume of 1 lasts one second: started at 0.2 s, the sound reaches zero at 1.2 s, just
  // as the smoke stops.
  if (AudioSource* sound = audioSkidMarks.get()) sound->volume -= Time::fixedDeltaTime();
}

void SmokeIntanition::StartSkidSound() {
  if (AudioSource* sound = audioSkidMarks.get()) {
    // Needed for each burst, since FixedUpdate has lowered the volume during the last one and
    // during the delay.
    sound->volume = 1.0f;
    sound->Play();
  }
}

void SmokeIntanition::DisableSmoke() {
  for (const Handle<ParticleEmitter>& e : wheelParticles)
    if (e) e->emitting = false;
}

void SmokeIntanition::disaleSkidSound() {
  if (AudioSource* sound = audioSkidMarks.get()) sound->Stop();
}
