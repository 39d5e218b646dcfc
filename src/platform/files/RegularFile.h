// Reads a whole regular file, refusing anything else at the path (a folder,
// a FIFO, a device) without waiting on it, and files over a size limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Ok and TooLarge have read a regular file; NotAFile and Failed have not
/// looked at its content.
enum class FileRead { Ok, Missing, NotAFile, Failed, TooLarge };

/// Reads the file at `path` into `bytes`; on anything but Ok and Missing
/// `error` says why ("it is a folder, not a file").
FileRead ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<std::uint8_t>& bytes,
                         std::string& error);
