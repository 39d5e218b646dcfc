/*
 * Offers PlayRoarSound by name and plays the source; without a source it does nothing.
 */
#include "presentation/MenuZombie.h"

const OperationTable& MenuZombie::operations() const {
  static const OperationTable table = OperationTable::Of<MenuZombie>({{"PlayRoarSound", &MenuZombie::PlayRoarSound}});
  return table;
}

void MenuZombie::PlayRoarSound() {
  if (zombieSource) zombieSource->Play();
}
