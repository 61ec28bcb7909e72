// SPDX-License-Identifier: MIT
// Reading a whole file, for opening a profile.
#pragma once

#include "core/ports/file_input.h"

namespace zandrel {

// A folder, anything else that is not a regular file (a FIFO, a socket, a
// device), a file that cannot be opened and one larger than asked are
// refused with a reason for the user, each at once.
class QtFileInput : public FileInput {
 public:
  bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) override;
};

}  // namespace zandrel
