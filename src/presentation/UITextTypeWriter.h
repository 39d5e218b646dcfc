// Types the label on its object one character every 0.03 s of game time,
// with a typing sound while it runs. Starting again while a text is being
// typed starts over with the whole text, never with the part typed so far.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

class UITextTypeWriter final : public Component {
 public:
  static constexpr float kCharacterSeconds = 0.03f;

  Handle<AudioSource> typeWriterSound;
  /// Starts typing whenever the object is enabled.
  bool isAutoPlay = false;

  void OnEnable() override;
  void OnDisable() override;
  void StartTypeWriter();
  /// The whole text being typed (or typed last).
  const std::string& story() const { return story_; }
  bool isTyping() const { return typing_ != 0; }

  const OperationTable& operations() const override;

 private:
  Sequence PlayText();

  Handle<Text> txt;
  std::string story_;
  SequenceId typing_ = 0;
};
