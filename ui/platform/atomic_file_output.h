// SPDX-License-Identifier: MIT
// The real file output on POSIX: a sink collects the whole file, then writes
// it in one go into a fresh temporary file beside the target and renames it
// over the target once every byte is on disk, so an existing file is either
// replaced whole or left untouched. Where a rename would not keep the file
// the user means (a link, a file with more than one name, a folder this
// process may not write), the sink rewrites the file in place, after a
// durable copy of its old contents, and puts them back if anything fails.
#pragma once

#include <string>

#include "core/ports/file_output.h"
#include "ui/platform/file_system_calls.h"

namespace zandrel {

// A replaced file keeps its owner and group where this process may set them
// (at least the group where it may not give the file away), its extended
// attributes and access ACL, and its permission bits, set-id bits included
// while owner or group are kept; a new file gets 0644 less the umask. Until
// every byte is in, the temporary file is readable by its owner only.
//
// Symbolic links are followed by the system, under its rules for shared
// folders, so a link stays a link: to the file it names, which a dangling
// link creates. A target that is read-only (no write bit, or not writable by
// this process), a folder or not a regular file is refused, and so is a
// path that holds a NUL or another control character. While a sink lives it
// holds an exclusive lock on the target, and a save of a file another
// process is saving is refused.
//
// The copy kept before an in-place save goes beside the target where the
// folder takes it, otherwise into the state folder, which also records
// where each copy belongs (save_copies.h). The copy goes once the new
// contents are on disk; a failure that leaves the copy names it.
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
