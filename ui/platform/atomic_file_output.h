// SPDX-License-Identifier: MIT
// The real file output on POSIX: the whole file goes into a temporary file
// beside the target, renamed over it once on disk, so the target is replaced
// whole or not at all. Where a rename would lose the file the user means (a
// link, a file of several names, an unwritable folder), the file is rewritten
// in place after a durable copy of its old contents, restored on failure.
#pragma once

#include <string>

#include "core/ports/file_output.h"
#include "ui/platform/file_system_calls.h"

namespace zandrel {

// A replaced file keeps what this process may keep of its owner and group,
// its extended attributes, access ACL and permission bits (set-id bits only
// with owner or group); a new file gets 0644 less the umask. The temporary
// file is its owner's alone until complete.
//
// Links are followed as the system follows them in shared folders, so a link
// stays a link (a dangling one creates its file). Refused: a read-only
// target, a folder or other non-regular file, a path with a control
// character, and a file another process is saving (a sink holds an
// exclusive lock on its target).
//
// An in-place save's copy goes beside the target, or where the folder does
// not take it into the state folder, which records where each belongs
// (save_copies.h). It is removed once the new contents are on disk; a
// failure that leaves it names it.
class AtomicFileOutput : public FileOutput {
 public:
  // The user's state folder, and the calls as the system makes them.
  AtomicFileOutput();
  AtomicFileOutput(std::string stateFolder, FileSystemCalls& calls);

  std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string& error) override;
  std::unique_ptr<FileSink> CreateNew(const std::string& targetPath, std::string& error) override;

 private:
  std::unique_ptr<FileSink> Open(const std::string& targetPath, bool mayReplace, std::string& error);

  std::string stateFolder_;
  FileSystemCalls& calls_;
};

}  // namespace zandrel
