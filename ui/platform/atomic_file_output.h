// SPDX-License-Identifier: MIT
// The real file output on POSIX: a sink writes into a fresh temporary file
// beside the target and renames it over the target once every byte is on
// disk, so an existing file is either replaced whole or left untouched.
// Where a rename would not keep the file the user means (a file with more
// than one name, a folder this process may not write), the sink rewrites the
// file in place and puts the old contents back if anything fails.
#pragma once

#include "core/ports/file_output.h"

namespace zandrel {

// A replaced file keeps its owner and group where this process may set them
// (at least the group where it may not give the file away) and its
// permission bits, set-id bits included while owner or group are kept; a new
// file gets 0644 less the umask. Symbolic links are followed, so a link stays
// a link: to the file it names, which a dangling link creates; a loop is
// refused. A target that is read-only (no write bit, or not writable by this
// process), a folder or not a regular file is refused, and so is a path that
// holds a NUL or another control character.
class AtomicFileOutput : public FileOutput {
 public:
  std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string& error) override;
};

}  // namespace zandrel
