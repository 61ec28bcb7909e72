// SPDX-License-Identifier: MIT
// The reader's first layer: a profile file's bytes split into lines of
// UTF-8 text (the file read as UTF-8 or Windows-1252), the tests that tell
// an item line from a comment, and the notes a reading gathers on the way,
// in file order.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/text_cleaning.h"
#include "core/profile/profile_reader.h"

namespace zandrel::profile_reading {

inline constexpr std::string_view kProfileLineBreak = "\r\n";

// One line of the file without its line end, as UTF-8 text, and the same
// with the blanks and tabs at its end left out, as an item line is read.
struct Line {
  int number = 0;
  std::string text;
  std::string item;
};

bool StartsWith(std::string_view text, std::string_view start);
bool EndsWith(std::string_view text, std::string_view end);
bool IsBlank(std::string_view text);
bool IsComment(std::string_view line);
std::string_view WithoutTrailingBlanks(std::string_view text);
std::string_view WithoutBlanksAround(std::string_view text);
// What a comment line says: the text after the ";" and one blank.
std::string_view CommentText(std::string_view line);
// An empty line, or a comment that says nothing, like the writer's "; ".
bool SaysNothing(std::string_view line);
// A line of its own such as DMX or END.
bool IsKeyword(const Line& line, std::string_view keyword);
// A line such as DEVICE SPOT250: the keyword, then a blank or tab and its value.
bool IsItem(std::string_view line, std::string_view keyword);
std::string ItemValue(std::string_view line, std::string_view keyword);
// The start of a line for a message, cut short so that a line of binary
// junk or a huge line stays readable; control characters are named.
std::string Excerpt(std::string_view text);

// The failure and losses of one reading, and the mends of the lines it
// read past, which are reported together at the end.
class ReadNotes {
 public:
  // Kept in file order, whenever they are found: the first kListedLosses
  // by line are listed.
  void Lose(int line, std::string text);
  void LoseLine(const Line& line);
  // Always false; lineCount places the end of the file.
  bool Fail(const Line* found, std::size_t lineCount, const std::string& expected);

  // An item line taken as such: blanks and tabs at its end do not count.
  void Use(const Line& line);
  // Only the patch text may keep a CR of its own: the writer puts none on
  // any other line.
  std::string WithoutCarriageReturns(int line, std::string text);
  // The text of an item line with a value (DEVICE, NAME, TYPE, MIRROR);
  // a tab in it is a blank, as the boxes would keep it.
  std::string ValueLine(const Line& line);
  // The end of a line, without the blanks after it; the writer writes none
  // after a value, only the blank before an empty one.
  std::string LineEnd(int line, std::string text);
  // A value at the end of its line: blanks or tabs after it are left out.
  std::string WithoutBlanksAtEnd(int line, const char* what, std::string text);
  // What the page's box holds of text once the window is filled with it.
  std::string AsBoxKeeps(int line, const char* what, const std::string& text, TextBoxKind kind);
  std::string CutTo(std::string text, int characters, int line, const char* what);
  void MarkDoubleCarriageReturn(int line);

  // The mends of the lines read past, once all lines are read.
  void ReportLineMends(const std::vector<Line>& lines);
  ProfileReading& Reading() { return reading_; }

 private:
  // What hand editing does to the lines that the reader reads past: blanks
  // at the end of item lines, once for all of them; the others once a line.
  enum LineMend : std::size_t { kBlanksAtEnd, kTabInValue, kDoubleCarriageReturn, kLineMends };

  void ReportBlanksAtEnd();
  void ReportMendsByLine();

  ProfileReading reading_;
  std::array<std::set<int>, kLineMends> lineMends_;
};

// Lines end at LF, with any CRs before it, or at CR in a file without LF.
// The file is UTF-8 when its bytes are and some are not ASCII, or when it
// starts with the UTF-8 byte-order mark; otherwise it is Windows-1252.
std::vector<Line> SplitFileLines(std::string_view bytes, ReadNotes& notes);

}  // namespace zandrel::profile_reading
