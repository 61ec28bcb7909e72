// SPDX-License-Identifier: MIT
#include "ui/platform/file_system_calls.h"

#include <cstdio>

namespace zandrel {

int FileSystemCalls::Rename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  return ::renameat2(fromFolder, from, toFolder, to, flags);
}

FileSystemCalls& FileSystemCalls::System() {
  static FileSystemCalls calls;
  return calls;
}

}  // namespace zandrel
