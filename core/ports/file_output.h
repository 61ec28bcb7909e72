// SPDX-License-Identifier: MIT
// Where the profile's bytes go: a sink collects the whole file and replaces
// the target only when told every byte is in, so a failure never leaves a
// half-written profile behind. AtomicFileOutput is the real one; tests
// record bytes in memory or fail on purpose.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zandrel {

// One file being written. Destroyed without a successful Commit, it leaves
// the target as it was and removes whatever it wrote on the way.
class FileSink {
 public:
  virtual ~FileSink() = default;
  // False, with the reason in error, when the bytes could not be written.
  virtual bool Write(std::string_view bytes, std::string& error) = 0;
  // Puts the written bytes in place of the target; false, with the reason
  // in error, when they could not be.
  virtual bool Commit(std::string& error) = 0;
};

class FileOutput {
 public:
  virtual ~FileOutput() = default;
  // A sink for the file at targetPath (UTF-8); null, with the reason in
  // error, when none can be made.
  virtual std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string& error) = 0;
  // As Create, for a file that must not exist yet: null when the name is
  // taken, and Commit fails rather than replace a file that took the name
  // in the meantime.
  virtual std::unique_ptr<FileSink> CreateNew(const std::string& targetPath, std::string& error) = 0;
};

}  // namespace zandrel
