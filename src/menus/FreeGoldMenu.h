// The free-gold offer: the player watches a rewarded video, and once the
// advert reports the reward earned the reward popup opens to collect the
// gold. With no video loaded, the "no video" notice opens instead.
#pragma once

#include "platform/core/Component.h"

class FreeGoldMenu final : public Component {
 public:
  void WatchVideo();

  const OperationTable& operations() const override;
};
