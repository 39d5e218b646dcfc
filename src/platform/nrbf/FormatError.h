// The one error of the MS-NRBF reader and of the record layouts: the stream
// is not a valid file of the expected content. The message says what and
// where.
#pragma once

#include <stdexcept>
#include <string>

namespace nrbf {

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace nrbf
