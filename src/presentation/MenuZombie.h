// The menu character's roar, played from its animation.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class MenuZombie final : public Component {
 public:
  Handle<AudioSource> zombieSource;

  void PlayRoarSound();

  const OperationTable& operations() const override;
};
