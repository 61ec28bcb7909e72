// SPDX-License-Identifier: MIT
// The system calls with which a save changes files, behind one interface, so
// that tests can play a file system that refuses some of them or end the
// process between any two of them. Each behaves as the call of its name.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;
  virtual ssize_t Pwrite(int descriptor, const void* bytes, std::size_t size, off_t offset) {
    return ::pwrite(descriptor, bytes, size, offset);
  }
  virtual int Fsync(int descriptor) { return ::fsync(descriptor); }
  virtual int Ftruncate(int descriptor, off_t length) { return ::ftruncate(descriptor, length); }
  virtual int Fchmod(int descriptor, mode_t mode) { return ::fchmod(descriptor, mode); }
  virtual int Fchown(int descriptor, uid_t owner, gid_t group) { return ::fchown(descriptor, owner, group); }
  // renameat2(2); flags 0 is renameat(2).
  virtual int Rename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags);
  virtual int Unlinkat(int folder, const char* name) { return ::unlinkat(folder, name, 0); }

  // The calls as the system makes them.
  static FileSystemCalls& System();
};

// Writes all of bytes at offset, which moves on by what was written, even
// when a write fails part way; false, with the reason in error, then.
bool WriteAt(FileSystemCalls& calls, int descriptor, off_t& offset, std::string_view bytes, std::string& error);

}  // namespace zandrel
