// SPDX-License-Identifier: MIT
// The one reader of whole files: the window's open and drop, the imports,
// the command line's check and the saves' copies of an old file all read
// through it, so every one of them refuses the same things at once.
#pragma once

#include <cstddef>
#include <string>

#include "core/ports/file_input.h"

namespace zandrel {

// The whole file at path, at most maxBytes of it. A folder, anything else
// that is not a regular file (a FIFO, a socket, a device), a file that
// cannot be opened and one larger than maxBytes are refused with a reason
// for the user, each without waiting.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error);

// The same for a file already open as descriptor, read from its start
// whatever its offset, which stays as it was.
bool ReadOpenFile(int descriptor, std::size_t maxBytes, std::string& bytes, std::string& error);

// The real file input port.
class WholeFileInput : public FileInput {
 public:
  bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) override;
};

}  // namespace zandrel
