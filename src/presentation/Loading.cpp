/*
 * Offers OnValueUpdate by name and passes its value to the image's fill without clamping it.
 */
#include "presentation/Loading.h"

const OperationTable& Loading::operations() const {
  static const OperationTable table = OperationTable::Of<Loading>({{"OnValueUpdate", &Loading::OnValueUpdate}});
  return table;
}

void Loading::OnValueUpdate(float value) {
  if (Image* bar = fillBar.get()) bar->fillAmount = value;
}
