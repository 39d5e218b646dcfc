/*
 * Registers WatchReplay under its name; running it only raises the shared `requested` flag.
 */
#include "match/WatchReplayButton.h"

#include "platform/core/OperationTable.h"

const OperationTable& WatchReplayButton::operations() const {
  static const OperationTable table = OperationTable::Of<WatchReplayButton>({
      {"WatchReplay", &WatchReplayButton::WatchReplay},
  });
  return table;
}
