// SPDX-License-Identifier: MIT
#include "ui/platform/qt_file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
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

}  // namespace

bool QtFileInput::ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    error = ErrorText();
    return false;
  }
  error = Refusal(status);
  if (!error.empty()) {
    return false;
  }
  // Without blocking, and looked at again once open, in case the name was
  // given to something else in between.
  const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) {
    error = ErrorText();
    return false;
  }
  if (::fstat(file, &status) != 0) {
    error = ErrorText();
  } else {
    error = Refusal(status);
  }
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
  if (error.empty() && static_cast<std::size_t>(status.st_size) > maxBytes) {
    error = tooLarge;
  }
  // Up to one byte more than allowed, which also tells a file that grows
  // meanwhile.
  std::string content;
  content.reserve(error.empty() ? static_cast<std::size_t>(status.st_size) : 0);
  std::array<char, 65536> buffer{};
  while (error.empty() && content.size() <= maxBytes) {
    const ssize_t read = ::read(file, buffer.data(), std::min(buffer.size(), maxBytes + 1 - content.size()));
    if (read == 0) {
      break;
    }
    if (read > 0) {
      content.append(buffer.data(), static_cast<std::size_t>(read));
    } else if (errno != EINTR) {
      error = ErrorText();
    }
  }
  ::close(file);
  if (error.empty() && content.size() > maxBytes) {
    error = tooLarge;
  }
  if (!error.empty()) {
    return false;
  }
  bytes = std::move(content);
  return true;
}

}  // namespace zandrel
