// SPDX-License-Identifier: MIT
#include "tests/support/test_outputs.h"

#include <algorithm>
#include <utility>

namespace zandrel {
namespace {

// Sinks that keep, cut short or watch what is written, and the outputs that hand them out. The
// memory sink gathers bytes on its own and only Commit puts them into the output's files, so a
// sink dropped earlier leaves nothing there. The other two own an inner sink and forward to it;
// their outputs wrap whatever the inner output creates and pass its null on, with the error text
// it set.
class MemorySink : public FileSink {
 public:
  MemorySink(MemoryFileOutput& output, std::string path) : output_(output), path_(std::move(path)) {}

  bool Write(std::string_view bytes, std::string&) override {
    bytes_.append(bytes);
    return true;
  }

  bool Commit(std::string& error) override {
    if (!output_.commitError.empty()) {
      error = output_.commitError;
      return false;
    }
    // Replaces what the path held, even a file committed there after CreateNew had found the path
    // free.
    output_.files[path_] = bytes_;
    return true;
  }

 private:
  // The sink writes back into this output on Commit, so the output must outlive it.
  MemoryFileOutput& output_;
  std::string path_;
  std::string bytes_;
};

class FailAfterBytesSink : public FileSink {
 public:
  FailAfterBytesSink(std::unique_ptr<FileSink> inner, std::size_t budget) : inner_(std::move(inner)), budget_(budget) {}

  bool Write(std::string_view bytes, std::string& error) override {
    // With a budget of 10, a write of 6 leaves 4; a second write of 6 passes on 4, leaves 0 and
    // fails. A write that uses the budget up exactly still succeeds.
    const std::size_t fits = std::min(bytes.size(), budget_);
    budget_ -= fits;
    if (!inner_->Write(bytes.substr(0, fits), error)) {
      return false;
    }
    if (fits < bytes.size()) {
      error = FailAfterBytesOutput::kReason;
      return false;
    }
    return true;
  }

  bool Commit(std::string& error) override { return inner_->Commit(error); }

 private:
  std::unique_ptr<FileSink> inner_;
  std::size_t budget_;
};

class WatchedSink : public FileSink {
 public:
  WatchedSink(std::unique_ptr<FileSink> inner, const std::function<void()>& beforeWrite)
      : inner_(std::move(inner)), beforeWrite_(beforeWrite) {}

  bool Write(std::string_view bytes, std::string& error) override {
    beforeWrite_();
    return inner_->Write(bytes, error);
  }
  bool Commit(std::string& error) override { return inner_->Commit(error); }

 private:
  std::unique_ptr<FileSink> inner_;
  // Refers to the function stored in the WatchedOutput, which must therefore outlive its sinks.
  const std::function<void()>& beforeWrite_;
};

}  // namespace

std::unique_ptr<FileSink> MemoryFileOutput::Create(const std::string& targetPath, std::string& error) {
  if (!createError.empty()) {
    error = createError;
    return nullptr;
  }
  return std::make_unique<MemorySink>(*this, targetPath);
}

std::unique_ptr<FileSink> MemoryFileOutput::CreateNew(const std::string& targetPath, std::string& error) {
  // Only committed files count as taken; this is tested before createError.
  if (files.count(targetPath) != 0) {
    error = kTaken;
    return nullptr;
  }
  return Create(targetPath, error);
}

std::unique_ptr<FileSink> FailAfterBytesOutput::Create(const std::string& targetPath, std::string& error) {
  return Wrapped(inner_.Create(targetPath, error));
}

std::unique_ptr<FileSink> FailAfterBytesOutput::CreateNew(const std::string& targetPath, std::string& error) {
  return Wrapped(inner_.CreateNew(targetPath, error));
}

std::unique_ptr<FileSink> FailAfterBytesOutput::Wrapped(std::unique_ptr<FileSink> inner) const {
  // Each sink starts with the full budget, so the limit holds per sink, not for the output as a
  // whole.
  return inner == nullptr ? nullptr : std::make_unique<FailAfterBytesSink>(std::move(inner), budget_);
}

std::unique_ptr<FileSink> WatchedOutput::Create(const std::string& targetPath, std::string& error) {
  return Wrapped(inner_.Create(targetPath, error));
}

std::unique_ptr<FileSink> WatchedOutput::CreateNew(const std::string& targetPath, std::string& error) {
  return Wrapped(inner_.CreateNew(targetPath, error));
}

std::unique_ptr<FileSink> WatchedOutput::Wrapped(std::unique_ptr<FileSink> inner) const {
  return inner == nullptr ? nullptr : std::make_unique<WatchedSink>(std::move(inner), beforeWrite_);
}

}  // namespace zandrel
