// SPDX-License-Identifier: MIT
// Qt decodes every argument as UTF-8, so a file name in another encoding
// (a Latin-1 name from an old stick) arrives with U+FFFD in it and names no
// file. The program keeps the bytes it was started with to find it again.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace zandrel {

// The arguments as the system passed them, the program first.
std::vector<std::string> ArgumentBytes(int argc, const char* const argv[]);

// The bytes of the last of arguments that Qt decodes to decoded; decoded's
// own UTF-8 when none does.
std::string BytesOfArgument(const QString& decoded, const std::vector<std::string>& arguments);

}  // namespace zandrel
