// SPDX-License-Identifier: MIT
// The .R20 file's own words, for the writer, the reader and the checks: the
// keywords that begin its lines, the comment marker, the form of the dated
// lines and the last DMX channel it can address.
#pragma once

#include <string_view>

namespace zandrel {

// A comment line is this followed by the comment; alone it is a blank one.
inline constexpr std::string_view kBlankComment = "; ";

inline constexpr std::string_view kDeviceKeyword = "DEVICE";
inline constexpr std::string_view kNameKeyword = "NAME";
inline constexpr std::string_view kTypeKeyword = "TYPE";
inline constexpr std::string_view kMirrorKeyword = "MIRROR";
inline constexpr std::string_view kAddressKeyword = "DEVICEADDRESS";
inline constexpr std::string_view kAddressEndKeyword = "DAEND";
inline constexpr std::string_view kDmxKeyword = "DMX";
inline constexpr std::string_view kTextKeyword = "TEXT";
inline constexpr std::string_view kAttributeKeyword = "ATTR";
// Closes the DMX, TEXT and ATTR sections.
inline constexpr std::string_view kEndKeyword = "END";

// The type line: these around the channel count.
inline constexpr std::string_view kTypeLineStart = "TYPE 1 ";
inline constexpr std::string_view kTypeLineEnd = " M";

// The save stamp: "; file <path> saved <date and time>".
inline constexpr std::string_view kSaveStampStart = "; file ";
inline constexpr std::string_view kSaveStampSaved = " saved ";

// The date and time of the save stamp and of the comments' creation note,
// "mm-dd-yyyy hh:mm:ss"; 0 stands for any digit.
inline constexpr std::string_view kDateTimeMask = "00-00-0000 00:00:00";
// Whether text begins with a date and time of that form.
bool StartsWithDateTime(std::string_view text);

// The last channel of a DMX universe: no offset and no channel count may
// pass it, and MAXDMX is it less the channel count.
inline constexpr int kLastUniverseChannel = 512;

}  // namespace zandrel
