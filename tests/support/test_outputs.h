// SPDX-License-Identifier: MIT
// File outputs for tests: one that keeps files in memory, one that lets
// another output's sinks take only so many bytes, to fail a write at every
// point of a file, and one that lets a test look at the disk half way
// through a write.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/ports/file_output.h"

namespace zandrel {

// Keeps whatever is written, for writing a profile into memory.
class StringSink : public FileSink {
 public:
  bool Write(std::string_view bytes, std::string&) override {
    bytes_.append(bytes);
    return true;
  }
  bool Commit(std::string&) override { return true; }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Committed files by path. A set createError or commitError makes that step
// fail with it.
class MemoryFileOutput : public FileOutput {
 public:
  static constexpr const char* kTaken = "File exists";

  std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string& error) override;
  std::unique_ptr<FileSink> CreateNew(const std::string& targetPath, std::string& error) override;

  std::map<std::string, std::string> files;
  std::string createError;
  std::string commitError;
};

// Sinks of inner that pass on the first budget bytes; the write that would
// go past it passes on what fits and fails, as a full disk does.
class FailAfterBytesOutput : public FileOutput {
 public:
  static constexpr const char* kReason = "No space left on device";

  FailAfterBytesOutput(FileOutput& inner, std::size_t budget) : inner_(inner), budget_(budget) {}
  std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string& error) override;
  std::unique_ptr<FileSink> CreateNew(const std::string& targetPath, std::string& error) override;

 private:
  std::unique_ptr<FileSink> Wrapped(std::unique_ptr<FileSink> inner) const;

  FileOutput& inner_;
  std::size_t budget_;
};

// Sinks of inner that run beforeWrite before each write they pass on.
class WatchedOutput : public FileOutput {
 public:
  WatchedOutput(FileOutput& inner, std::function<void()> beforeWrite)
      : inner_(inner), beforeWrite_(std::move(beforeWrite)) {}
  std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string& error) override;
  std::unique_ptr<FileSink> CreateNew(const std::string& targetPath, std::string& error) override;

 private:
  std::unique_ptr<FileSink> Wrapped(std::unique_ptr<FileSink> inner) const;

  FileOutput& inner_;
  std::function<void()> beforeWrite_;
};

}  // namespace zandrel
