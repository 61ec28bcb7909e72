// SPDX-License-Identifier: MIT
#include "core/files/whole_file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace zandrel {
namespace {

// Empty for a regular file; what it is otherwise. A FIFO, socket or device
// is never opened for reading, which could wait for ever on a writer.
std::string Refusal(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) {
    return "it is a folder";
  }
  return S_ISREG(status.st_mode) ? "" : "it is not a regular file";
}

std::string ErrorText() { return std::generic_category().message(errno); }

std::string TooLarge(std::size_t maxBytes) { return "it is larger than " + std::to_string(maxBytes) + " bytes"; }

class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    error = ErrorText();
    return false;
  }
  error = Refusal(status);
  if (!error.empty()) {
    return false;
  }
  // Without blocking, and looked at again once open (ReadOpenFile), in case
  // the name was given to something else in between.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) {
    error = ErrorText();
    return false;
  }
  return ReadOpenFile(file.Get(), maxBytes, bytes, error);
}

bool ReadOpenFile(int descriptor, std::size_t maxBytes, std::string& bytes, std::string& error) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    error = ErrorText();
    return false;
  }
  error = Refusal(status);
  if (error.empty() && static_cast<std::size_t>(status.st_size) > maxBytes) {
    error = TooLarge(maxBytes);
  }
  if (!error.empty()) {
    return false;
  }
  // Up to one byte more than allowed, which also tells a file that grows
  // meanwhile.
  const std::size_t most = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
  std::string content;
  content.reserve(static_cast<std::size_t>(status.st_size));
  std::array<char, 65536> buffer{};
  while (content.size() < most) {
    const ssize_t read = ::pread(descriptor, buffer.data(), std::min(buffer.size(), most - content.size()),
                                 static_cast<off_t>(content.size()));
    if (read == 0) {
      break;
    }
    if (read > 0) {
      content.append(buffer.data(), static_cast<std::size_t>(read));
    } else if (errno != EINTR) {
      error = ErrorText();
      return false;
    }
  }
  if (content.size() > maxBytes) {
    error = TooLarge(maxBytes);
    return false;
  }
  bytes = std::move(content);
  return true;
}

bool WholeFileInput::ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
  return ReadWholeFile(path, maxBytes, bytes, error);
}

}  // namespace zandrel
