// What the game asks of the system around it: open an address in the
// browser or store app, and quit.
#pragma once

#include <string_view>

class Application {
 public:
  /// Opens an http or https address with xdg-open, the address passed as its
  /// one argument (no shell reads it), or in a browser in a new tab. Any other
  /// address is refused with a log line. Returns whether the opener was
  /// started; it runs on by itself.
  static bool OpenURL(std::string_view url);
  /// Ends the main loop after this frame.
  static void Quit();
};
