// The folder the running game sits in. Its content (data/levels.json) lies
// in data/ beside it, in the build tree as in an installed tree.
#pragma once

#include <string>

class ProgramFolder {
 public:
  /// The running binary's folder, or the working folder when the system
  /// does not say. In a browser, the root of the page's file system, where
  /// the page puts the content; under node, the folder of the script.
  static std::string Path();
};
