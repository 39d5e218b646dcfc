/*
 * Shows one list and hides the other according to isFirst, which flips once on enabling and then
 * on a repeating call.
 */
#include "presentation/SemiHurdleController.h"

namespace {
constexpr float kSwapEvery = 10.0f;  // seconds
}  // namespace

const OperationTable& SemiHurdleController::operations() const {
  static const OperationTable table =
      OperationTable::Of<SemiHurdleController>({{"AlterNate", &SemiHurdleController::AlterNate}});
  return table;
}

void SemiHurdleController::OnEnable() {
  // The first enable flips isFirst to true, so List1 shows first; a later enable swaps whatever
  // was showing.
  AlterNate();
  // The first delay is a full period because a swap has just run.
  InvokeRepeating("AlterNate", kSwapEvery, kSwapEvery);
}

void SemiHurdleController::OnDisable() { CancelInvoke("AlterNate"); }

void SemiHurdleController::AlterNate() {
  isFirst = !isFirst;
  for (const Handle<GameObject>& o : List1)
    if (o) o->SetActive(isFirst);
  for (const Handle<GameObject>& o : List2)
    if (o) o->SetActive(!isFirst);
}
