// SPDX-License-Identifier: MIT
#include "ui/platform/file_system_calls.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace zandrel {

// Passes calls on to the system through one shared object, and builds a complete write from calls
// that may each take only part.
int FileSystemCalls::Rename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  return ::renameat2(fromFolder, from, toFolder, to, flags);
}

FileSystemCalls& FileSystemCalls::System() {
  static FileSystemCalls calls;
  return calls;
}

bool WriteAt(FileSystemCalls& calls, int descriptor, off_t& offset, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t written = calls.Pwrite(descriptor, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      // An interrupted call wrote nothing, so the same bytes go again at the same offset.
      if (errno == EINTR) {
        continue;
      }
      error = std::generic_category().message(errno);
      return false;
    }
    // Of 10 bytes at offset 100, a write of 4 leaves 6 for offset 104.
    offset += written;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace zandrel
