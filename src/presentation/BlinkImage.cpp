/*
 * Toggles the image from an endless coroutine that OnEnable starts.
 */
#include "presentation/BlinkImage.h"

void BlinkImage::OnEnable() { StartSequence(Blink()); }

Sequence BlinkImage::Blink() {
  for (;;) {
    if (Image* image = flashingText.get()) image->SetEnabled(true);
    co_await WaitForSeconds{kInterval};
    // Fetched again because the image may have gone during the wait.
    if (Image* image = flashingText.get()) image->SetEnabled(false);
    co_await WaitForSeconds{kInterval};
  }
}
