// The real file output on POSIX: a sink writes into a fresh temporary file
// beside the target and renames it over the target once every byte is on
// disk, so an existing file is either replaced whole or left untouched.
#pragma once

#include "core/ports/file_output.h"

namespace zandrel {

// A target that exists keeps its permission bits; a new file gets 0644 less
// the umask. A symbolic link is followed, so the link stays and the file it
// names is replaced. A target that is read-only (no write bit, or not
// writable by this process), a folder or not a regular file is refused, and
// so is a path that holds a NUL or another control character.
class AtomicFileOutput : public FileOutput {
 public:
  std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string& error) override;
};

}  // namespace zandrel
