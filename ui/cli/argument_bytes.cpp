// SPDX-License-Identifier: MIT
#include "ui/cli/argument_bytes.h"

#include <algorithm>

namespace zandrel {

// Copies the raw arguments before any decoding, then finds one again by decoding each copy from
// the last backwards and comparing it with the text Qt gave.
std::vector<std::string> ArgumentBytes(int argc, const char* const argv[]) { return {argv, argv + argc}; }

std::string BytesOfArgument(const QString& decoded, const std::vector<std::string>& arguments) {
  const auto match = std::find_if(arguments.rbegin(), arguments.rend(), [&decoded](const std::string& argument) {
    return QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size())) == decoded;
  });
  return match != arguments.rend() ? *match : decoded.toStdString();
}

}  // namespace zandrel
