// SPDX-License-Identifier: MIT
#include "core/import/channel_labels.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "core/profile/utf8.h"

namespace zandrel {
namespace {

// Turns a channel's name into a label of at most kLabelLength characters. DeskLabel splits the
// name with LabelWords and hands the words to Fitted, which gives up a little more at each step
// until they fit; a head's channel with a listed function skips this and gets its mark and number.
// MakeLabelsDistinct then goes through a finished list and rewrites repeats from the full names,
// using the same helpers. IsWholeWordsLabel looks the other way, from a label back to its name,
// and reads the same two tables. The functions share constant tables alone, so no call leaves
// state behind for another.
struct Abbreviation {
  // Compared with a word already lowered, so an entry with a capital here would never match.
  std::string_view word;  // lower case
  // IsWholeWordsLabel compares this with its case, so "Rot" is known there and "rot" is not.
  std::string_view shortWord;
};
// The usual short forms on a desk, for names longer than a label.
constexpr Abbreviation kAbbreviations[] = {
    {"adjustment", "Adj"},  {"animation", "Anim"},  {"automatic", "Auto"},   {"background", "Bg"},
    {"blackout", "BO"},     {"brightness", "Brt"},  {"channel", "Ch"},       {"color", "Col"},
    {"colors", "Col"},      {"colour", "Col"},      {"colours", "Col"},      {"continuous", "Cont"},
    {"control", "Ctrl"},    {"correction", "Corr"}, {"dimmer", "Dim"},       {"direction", "Dir"},
    {"effect", "Eff"},      {"effects", "Eff"},     {"fixture", "Fixt"},     {"frequency", "Freq"},
    {"function", "Func"},   {"functions", "Func"},  {"horizontal", "Hor"},   {"index", "Idx"},
    {"indexed", "Idx"},     {"indexing", "Idx"},    {"intensity", "Int"},    {"level", "Lvl"},
    {"macro", "Mac"},       {"macros", "Mac"},      {"magenta", "Mag"},      {"maintenance", "Maint"},
    {"master", "Mstr"},     {"mixer", "Mix"},       {"mixing", "Mix"},       {"movement", "Mov"},
    {"pattern", "Pat"},     {"patterns", "Pat"},    {"pixel", "Px"},         {"position", "Pos"},
    {"program", "Prog"},    {"programme", "Prog"},  {"programs", "Prog"},    {"random", "Rnd"},
    {"rotate", "Rot"},      {"rotating", "Rot"},    {"rotation", "Rot"},     {"saturation", "Sat"},
    {"segment", "Seg"},     {"segments", "Seg"},    {"select", "Sel"},       {"selection", "Sel"},
    {"sequence", "Seq"},    {"setting", "Set"},     {"settings", "Set"},     {"shutter", "Shut"},
    {"sound", "Snd"},       {"special", "Spcl"},    {"speed", "Spd"},        {"strobe", "Str"},
    {"stroboscope", "Str"}, {"strobing", "Str"},    {"temperature", "Temp"}, {"ultraviolet", "UV"},
    {"vertical", "Vert"},   {"wheel", "Whl"},       {"yellow", "Yel"},
};

// A function without an entry here falls back to the name's words in DeskLabel. The marks also
// count as known words in IsWholeWordsLabel.
struct HeadMark {
  ChannelFunction function;
  std::string_view mark;
};
// A head's channel is told by its function and the head's number alone.
constexpr HeadMark kHeadMarks[] = {
    {ChannelFunction::Red, "R"},       {ChannelFunction::Green, "G"},        {ChannelFunction::Blue, "B"},
    {ChannelFunction::White, "W"},     {ChannelFunction::WarmWhite, "WW"},   {ChannelFunction::ColdWhite, "CW"},
    {ChannelFunction::Amber, "A"},     {ChannelFunction::Uv, "UV"},          {ChannelFunction::Lime, "L"},
    {ChannelFunction::Indigo, "I"},    {ChannelFunction::Cyan, "C"},         {ChannelFunction::Magenta, "M"},
    {ChannelFunction::Yellow, "Y"},    {ChannelFunction::Dimmer, "Dim"},     {ChannelFunction::Shutter, "Str"},
    {ChannelFunction::Pan, "Pan"},     {ChannelFunction::Tilt, "Tilt"},      {ChannelFunction::ColourWheel, "Col"},
    {ChannelFunction::Cto, "CTO"},     {ChannelFunction::GoboWheel, "Gobo"}, {ChannelFunction::Zoom, "Zoom"},
    {ChannelFunction::Focus, "Focus"},
};

// Words that say how wide a value is, not what it does.
constexpr std::array<std::string_view, 9> kByteWords = {"msb",   "lsb",   "coarse", "8bit",  "16bit",
                                                        "24bit", "8-bit", "16-bit", "24-bit"};
// Words a label can lose without losing its sense.
constexpr std::array<std::string_view, 12> kFillerWords = {"and", "of", "the", "for", "with", "to",
                                                           "in",  "on", "&",   "+",   "-",    "at"};

// "/" is left out on purpose of the split: "Gobo/Color" stays one word here, and Abbreviated and
// Fitted take its parts separately. "&" and "+" stay in the words too.
bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == '(' || c == ')' || c == '[' || c == ']' || c == ':' || c == ';' ||
         c == '"' || c == '_' || c == '{' || c == '}' || c == '|' || c == '=' || c == '-';
}

bool IsAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// An empty word is no number, which Fitted relies on when it looks for a closing number.
bool IsNumber(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Folds ASCII letters alone and leaves other bytes as they are, so UTF-8 sequences stay whole; an
// accented capital stays different from its small letter.
std::string Lower(std::string_view word) {
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

// Only the word is lowered, so the entries of the list must be in lower case.
template <std::size_t N>
bool Holds(const std::array<std::string_view, N>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), Lower(word)) != words.end();
}

// Matches a whole word, never a part of one. The view given back points into the constant table,
// so it outlives the lowered copy made here.
std::optional<std::string_view> AbbreviationOf(std::string_view word) {
  const std::string lower = Lower(word);
  const auto found = std::find_if(std::begin(kAbbreviations), std::end(kAbbreviations),
                                  [&](const Abbreviation& a) { return a.word == lower; });
  return found == std::end(kAbbreviations) ? std::nullopt : std::optional(found->shortWord);
}

// A word in its short form, each part of "Gobo/Color" on its own.
std::string Abbreviated(const std::string& word) {
  std::string shortWord;
  std::size_t start = 0;
  // The test is <= so that a slash at the very end still gives an empty last part and is kept:
  // "Color/" becomes "Col/". A part without a short form goes in unchanged.
  for (std::size_t slash = word.find('/'); start <= word.size(); slash = word.find('/', start)) {
    const std::string part = word.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const std::optional<std::string_view> known = AbbreviationOf(part);
    shortWord += (start == 0 ? "" : "/") + (known ? std::string(*known) : part);
    if (slash == std::string::npos) {
      break;
    }
    start = slash + 1;
  }
  return shortWord;
}

// The name's words, without the byte words and what holds no letter or digit.
std::vector<std::string> LabelWords(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  const auto end = [&] {
    if (!word.empty()) {
      words.push_back(word);
    }
    word.clear();
  };
  for (const char c : name) {
    if (IsSeparator(c)) {
      end();
    } else {
      word += c;
    }
  }
  // The name need not end in a separator, so the last word is stored here.
  end();
  std::vector<std::string> kept;
  for (std::size_t at = 0; at < words.size(); ++at) {
    const bool bitAfter = at + 1 < words.size() && Lower(words[at + 1]) == "bit";
    // The hyphen is a separator, so "Pan 16-bit" arrives as "Pan", "16", "bit". An 8 or 16 counts
    // as a width only with "bit" after it; "Macro 16" keeps its number.
    if (Holds(kByteWords, words[at]) || (IsNumber(words[at]) && bitAfter && (words[at] == "8" || words[at] == "16"))) {
      // Skips the "bit" along with its number, or it would stay behind as a word.
      at += bitAfter && IsNumber(words[at]) ? 1U : 0U;
      continue;
    }
    // A word that starts with a byte of 0x80 or above may be letters of another script, so it is
    // kept though it holds no ASCII letter. The cast is needed where char is signed, as such bytes
    // are negative there.
    if (std::none_of(words[at].begin(), words[at].end(), IsAsciiAlphanumeric) && words[at] != "&" && words[at] != "+" &&
        static_cast<unsigned char>(words[at][0]) < 0x80) {
      continue;
    }
    kept.push_back(words[at]);
  }
  return kept;
}

// The blank goes in only after some text, so a suffix without words stands alone with no blank
// before it.
std::string Joined(const std::vector<std::string>& words, std::string_view suffix) {
  std::string text;
  for (const std::string& word : words) {
    text += (text.empty() ? "" : " ") + word;
  }
  if (!suffix.empty()) {
    text += (text.empty() ? "" : " ") + std::string(suffix);
  }
  return text;
}

bool Fits(const std::vector<std::string>& words, std::string_view suffix) {
  return Utf8Length(Joined(words, suffix)) <= kLabelLength;
}

// A word too long for any label loses its inner vowels from the front, then
// what is left over at its end.
std::string Shortened(std::string word, std::size_t room) {
  // Starts at 1 and stops before the last byte, so the first and last letters outlive this loop.
  // After an erase the index stays, as the next letter has moved into its place. With room for 6,
  // "Prismatic" goes through "Prsmatic" and "Prsmtic" to "Prsmtc"; with room for 5 the prefix
  // below leaves "Prsmt".
  for (std::size_t at = 1; Utf8Length(word) > room && at + 1 < word.size();) {
    if (std::string_view("aeiou").find(word[at]) != std::string_view::npos) {
      word.erase(at, 1);
    } else {
      ++at;
    }
  }
  return std::string(Utf8Prefix(word, room));
}

std::string Fitted(std::vector<std::string> words, std::string_view suffix) {
  // A closing number often is all that tells two channels apart, so it joins the tail, which the
  // steps on the words leave alone: "Macro 3" with suffix "2" has the tail "3 2". A name that is
  // just a number stays a word.
  std::string number;
  if (words.size() > 1 && IsNumber(words.back())) {
    number = words.back();
    words.pop_back();
  }
  std::string tail = Joined({number}, suffix);
  if (number.empty()) {
    tail = std::string(suffix);
  }
  const std::vector<std::string> whole = words;
  // Goes from the last word to the first and stops as soon as the label fits, so the front of the
  // name stays whole longest.
  for (std::size_t at = words.size(); !Fits(words, tail) && at-- > 0;) {
    words[at] = Abbreviated(words[at]);
  }
  // Of a repeated word the later copy goes. Going downwards keeps the indexes still to visit valid
  // after an erase, and the size test keeps one word.
  for (std::size_t at = words.size(); !Fits(words, tail) && at-- > 0;) {
    const bool repeated = std::any_of(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(at),
                                      [&](const std::string& earlier) { return Lower(earlier) == Lower(words[at]); });
    if (words.size() > 1 && (repeated || Holds(kFillerWords, words[at]))) {
      words.erase(words.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  while (!Fits(words, tail) && words.size() > 1) {
    words.pop_back();
  }
  // What was dropped may leave room for the first word whole again.
  if (Fits(words, tail) && !words.empty() && words[0] != whole[0]) {
    std::vector<std::string> restored = words;
    restored[0] = whole[0];
    if (Fits(restored, tail)) {
      words = std::move(restored);
    }
  }
  // Gives up whole parts from the end before any letters: "Gobo/Prism/Zoom" is tried as
  // "Gobo/Prism", then as "Gobo".
  while (!Fits(words, tail) && !words.empty() && words[0].find('/') != std::string::npos) {
    words[0].erase(words[0].rfind('/'));
  }
  if (!Fits(words, tail) && !words.empty()) {
    // Counts the blank before the tail: a tail of "12" takes 3 characters from the word's room.
    // The room is at least 1, which also keeps the unsigned subtraction from wrapping.
    const std::size_t tailLength = Utf8Length(tail) + (tail.empty() ? 0 : 1);
    words[0] = Shortened(words[0], kLabelLength > tailLength ? kLabelLength - tailLength : 1);
  }
  // Still needed when the tail alone fills the label or more; the end of the tail is then cut.
  return std::string(Utf8Prefix(Joined(words, tail), kLabelLength));
}

}  // namespace

// A head of 0 or less means no head, and the name alone makes the label. Otherwise a listed
// function wins over the name, so Red at head 3 is "R 3" whatever the name says.
std::string DeskLabel(std::string_view name, ChannelFunction function, int head) {
  std::vector<std::string> words = LabelWords(name);
  if (head <= 0) {
    return Fitted(words, {});
  }
  const std::string number = std::to_string(head);
  const auto mark = std::find_if(std::begin(kHeadMarks), std::end(kHeadMarks),
                                 [function](const HeadMark& m) { return m.function == function; });
  if (mark != std::end(kHeadMarks)) {
    return std::string(mark->mark) + " " + number;
  }
  // The head's number goes at the end, once.
  if (words.size() > 1 && IsNumber(words.back())) {
    // The closing number goes whatever its value, to make way for the head's: "Macro 5" at head 2
    // gives "Macro 2".
    words.pop_back();
  }
  // Elsewhere in the name only the head's own number goes, so "Head 2 Prism" at head 2 is fitted
  // as "Head Prism 2".
  if (std::any_of(words.begin(), words.end(), [&](const std::string& word) { return word != number; })) {
    std::erase(words, number);
  }
  return Fitted(words, number);
}

// Changes labels in place, in order: the first to use a label keeps it and later ones give way.
// Case is ignored, as seen holds lowered labels.
void MakeLabelsDistinct(std::vector<std::string>& labels, const std::vector<std::string>& names) {
  std::vector<std::string> seen;
  const auto taken = [&](const std::string& label) {
    return std::find(seen.begin(), seen.end(), Lower(label)) != seen.end();
  };
  for (std::size_t index = 0; index < labels.size(); ++index) {
    std::string& label = labels[index];
    if (!taken(label)) {
      seen.push_back(Lower(label));
      continue;
    }
    // Starts again from the full name, which may hold words the label lost; an index past the end
    // of names uses the label itself.
    const std::vector<std::string> words = LabelWords(index < names.size() ? names[index] : label);
    // Leaves out one inner word at a time, from the back, never the first or the last: "Prism One
    // Two Speed" is tried without "Two", then without "One". The min keeps the subtraction from
    // wrapping when there are no words.
    for (std::size_t dropped = words.size() - std::min<std::size_t>(words.size(), 1); taken(label) && dropped-- > 1;) {
      std::vector<std::string> fewer = words;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(dropped));
      const std::string candidate = Fitted(fewer, {});
      if (Fits(LabelWords(candidate), {}) && !taken(candidate)) {
        label = candidate;
      }
    }
    // Numbers start at 2, as the first holder has none. A name without words ends up as the bare
    // number.
    for (int number = 2; taken(label); ++number) {
      label = Fitted(words, std::to_string(number));
    }
    seen.push_back(Lower(label));
  }
}

// Gives false when a word of the label is the mere beginning of a longer word in the name, such as
// "Pris" for "Prism". Unlike LabelWords it splits at "/" too, so each part is judged alone.
bool IsWholeWordsLabel(std::string_view label, std::string_view name) {
  std::vector<std::string> nameWords;
  std::string word;
  // The added blank ends the last word, so word is empty again when the loop over the label reuses
  // it.
  for (const char c : std::string(name) + " ") {
    if (IsSeparator(c) || c == '/') {
      if (!word.empty()) {
        nameWords.push_back(Lower(word));
      }
      word.clear();
    } else {
      word += c;
    }
  }
  const auto cutShort = [&](const std::string& labelWord) {
    const std::string lower = Lower(labelWord);
    // Known words pass even where they begin a name's word: "Effect" for "Effects" is in the
    // table, and "Rot" for "Rotation" is a short form.
    const bool known = AbbreviationOf(lower) ||
                       std::any_of(std::begin(kAbbreviations), std::end(kAbbreviations),
                                   [&](const Abbreviation& a) { return a.shortWord == labelWord; }) ||
                       std::any_of(std::begin(kHeadMarks), std::end(kHeadMarks),
                                   [&](const HeadMark& m) { return m.mark == labelWord; });
    return !known && !IsNumber(labelWord) &&
           std::none_of(nameWords.begin(), nameWords.end(), [&](const std::string& w) { return w == lower; }) &&
           std::any_of(nameWords.begin(), nameWords.end(),
                       [&](const std::string& w) { return w.size() > lower.size() && w.starts_with(lower); });
  };
  for (const char c : std::string(label) + " ") {
    if (IsSeparator(c) || c == '/') {
      if (!word.empty() && cutShort(word)) {
        return false;
      }
      word.clear();
    } else {
      word += c;
    }
  }
  return true;
}

}  // namespace zandrel
