/*
 * Toggles the label from an endless coroutine that OnEnable starts.
 */
#include "presentation/BlinkText.h"

void BlinkText::OnEnable() { StartSequence(Blink()); }

Sequence BlinkText::Blink() {
  for (;;) {
    if (Text* label = flashingText.get()) label->SetEnabled(true);
    co_await WaitForSeconds{kInterval};
    // Fetched again because the label may have gone during the wait.
    if (Text* label = flashingText.get()) label->SetEnabled(false);
    co_await WaitForSeconds{kInterval};
  }
}
