/*
 * Breaks an object into flying debris and tidies up afterwards. Explode detaches the effect and
 * the pieces, throws them, hides the intact parts and schedules DeactiveteObjects. ExplodeCopy
 * runs the same sequence on a clone, so this object's own pieces stay in place for another time.
 */
#include "combat/ExplosionController.h"

#include "platform/core/Prefab.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kBlastRadius = 20.0f;
constexpr float kBlastLift = 20.0f;
// Impulse per kilogram of debris.
constexpr float kBlastPerKilogram = 15.0f;
constexpr float kCleanUpDelay = 10.0f;
}  // namespace

// Explode's Invoke names the clean-up by this string, so the two spellings must stay the same.
const OperationTable& ExplosionController::operations() const {
  static const OperationTable table =
      OperationTable::Of<ExplosionController>({{"DeactiveteObjects", &ExplosionController::DeactiveteObjects}});
  return table;
}

void ExplosionController::Explode() {
  if (GameObject* p = particle.get()) {
    // Detached before the intact parts are hidden below, or an effect sitting under one of them
    // would vanish with it.
    p->transform().SetParent(nullptr);
    p->SetActive(true);
  }
  const Vector3 centre = transform().position();
  for (const Handle<GameObject>& handle : partsToExplode) {
    GameObject* part = handle.get();
    if (!part) continue;
    part->transform().SetParent(nullptr);
    part->SetActive(true);
    if (Rigidbody* body = part->GetComponent<Rigidbody>())
      body->AddExplosionForce(body->mass * kBlastPerKilogram, centre, kBlastRadius, kBlastLift, ForceMode::Impulse);
  }
  for (const Handle<GameObject>& part : partsToDeactive)
    if (part) part->SetActive(false);
  Invoke("DeactiveteObjects", kCleanUpDelay);
}

ExplosionController* ExplosionController::ExplodeCopy() {
  const Transform& at = transform();
  GameObject* copy = Instantiate(gameObject(), at.position(), at.rotation());
  ExplosionController* blast = copy ? copy->GetComponent<ExplosionController>() : nullptr;
  if (!blast) return nullptr;
  // Parts outside the explosion object (the car itself) are the original's.
  blast->partsToDeactive = partsToDeactive;
  // Comes after the list is handed over, because Explode hides the listed parts at once.
  blast->Explode();
  return blast;
}

void ExplosionController::DeactiveteObjects() {
  if (GameObject* p = particle.get()) {
    p->SetActive(false);
    Destroy(*p, 0.1f);
  }
  for (size_t k = 0; k < partsToExplode.size(); ++k) {
    if (GameObject* part = partsToExplode[k].get()) {
      part->SetActive(false);
      // The pieces all disappear now, and only their destruction is spread out: piece 0 goes after
      // 0 s, piece 3 after 1.5 s. An empty entry still uses up its half second.
      Destroy(*part, 0.5f * static_cast<float>(k));
    }
  }
}
