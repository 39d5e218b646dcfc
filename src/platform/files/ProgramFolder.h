// The folder the running game sits in, and where its content lies: in data/
// beside it in the build tree (and in a browser), in share/kickdrive/ beside
// its bin/ folder once installed (/usr/bin/kickdrive reads
// /usr/share/kickdrive/levels.json), whatever the working folder.
#pragma once

#include <string>

class ProgramFolder {
 public:
  /// The running binary's folder, or the working folder when the system
  /// does not say. In a browser, the root of the page's file system, where
  /// the page puts the content; under node, the folder of the script.
  static std::string Path();
  /// The content file of that name: data/<file> beside the binary when it is
  /// there, else ../share/kickdrive/<file> when that is; the first otherwise.
  static std::string ContentPath(const std::string& file);
};
