// SPDX-License-Identifier: MIT
#include "ui/cli/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace zandrel {
namespace {

using Action = CommandLine::Action;

// Checks how ReadCommandLine turns an argument list into an action, an exit code and the texts
// meant for standard output and standard error. Read builds the list with a program path in front,
// and the tests inspect the CommandLine that comes back. Three results occur: start the window,
// run an import, or exit. An exit carries either status 0 with text on standard output, or
// kUsageError with text on standard error. The tests create none of the files they name.
CommandLine Read(std::initializer_list<const char*> options) {
  QStringList arguments{QStringLiteral("/usr/bin/zandrel")};
  for (const char* option : options) {
    arguments.append(QString::fromLatin1(option));
  }
  return ReadCommandLine(arguments);
}

TEST(CommandLineTest, StartsTheWindowWithNoOptionsOrOnlyQtsOwn) {
  // Qt's options come in three shapes here: the value as the next word, the value after an equals
  // sign, and a switch without a value. A value word such as fusion has to be taken together with
  // its option, or it would count as the profile to open.
  const std::initializer_list<const char*> cases[] = {
      {}, {"-style", "fusion"}, {"--platform", "offscreen"}, {"-style=fusion"}, {"-reverse"}};
  for (const auto& options : cases) {
    const CommandLine commandLine = Read(options);
    SCOPED_TRACE(commandLine.standardError.toStdString());
    EXPECT_EQ(commandLine.action, Action::kStartWindow);
    EXPECT_TRUE(commandLine.standardOutput.isEmpty());
    EXPECT_TRUE(commandLine.standardError.isEmpty());
  }
}

TEST(CommandLineTest, AFileIsTheProfileToOpen) {
  EXPECT_TRUE(Read({}).profilePath.isEmpty());
  // In the second list fusion belongs to -style, so the path is the one free word. The blank
  // inside the path stays, since one list entry is one argument.
  for (const auto& options : {std::initializer_list<const char*>{"shows/SPOT 250.R20"},
                              std::initializer_list<const char*>{"-style", "fusion", "shows/SPOT 250.R20"}}) {
    const CommandLine commandLine = Read(options);
    EXPECT_EQ(commandLine.action, Action::kStartWindow);
    EXPECT_EQ(commandLine.profilePath, QStringLiteral("shows/SPOT 250.R20"));
  }
}

TEST(CommandLineTest, ImportOptionsAskForAnImportWithoutAWindow) {
  const CommandLine one = Read({"--import", "defs/spot.qxf", "--mode", "16 channel", "--output", "spot.R20"});
  EXPECT_EQ(one.action, Action::kImport);
  EXPECT_EQ(one.import.definition, "defs/spot.qxf");
  EXPECT_EQ(one.import.mode, "16 channel");
  EXPECT_EQ(one.import.output, "spot.R20");
  // The fields of the other import form stay empty: library here, definition further down.
  EXPECT_TRUE(one.import.library.empty());
  const CommandLine all = Read({"--import-all", "/usr/share/qlcplus/fixtures", "--output-dir", "out"});
  EXPECT_EQ(all.action, Action::kImport);
  EXPECT_EQ(all.import.library, "/usr/share/qlcplus/fixtures");
  EXPECT_EQ(all.import.outputDir, "out");
  EXPECT_TRUE(all.import.definition.empty());
  const QString help = Read({"--help"}).standardOutput;
  for (const char* option :
       {"--import <FILE>", "--mode <NAME>", "--output <FILE.R20>", "--import-all <DIR>", "--output-dir <DIR>"}) {
    EXPECT_TRUE(help.contains(QString::fromLatin1(option))) << option;
  }
}

TEST(CommandLineTest, HelpListsTheOptionsAndExitsWithZero) {
  // One dash before a whole word still means the long option, so -help is not split into single
  // letters.
  for (const char* option : {"--help", "-h", "-help"}) {
    SCOPED_TRACE(option);
    const CommandLine commandLine = Read({option});
    EXPECT_EQ(commandLine.action, Action::kExit);
    EXPECT_EQ(commandLine.exitCode, 0);
    EXPECT_TRUE(commandLine.standardOutput.startsWith(QStringLiteral("Usage: ")));
    EXPECT_TRUE(commandLine.standardOutput.contains(QStringLiteral("-h, --help")));
    EXPECT_TRUE(commandLine.standardOutput.contains(QStringLiteral("-v, --version")));
    EXPECT_TRUE(commandLine.standardOutput.contains(QStringLiteral("[FILE]")));
    EXPECT_FALSE(commandLine.standardOutput.contains(QStringLiteral("style")));  // Qt's own stay out of it
    EXPECT_TRUE(commandLine.standardError.isEmpty());
  }
}

TEST(CommandLineTest, VersionIsTheProjectsAndExitsWithZero) {
  for (const char* option : {"--version", "-v"}) {
    SCOPED_TRACE(option);
    const CommandLine commandLine = Read({option});
    EXPECT_EQ(commandLine.action, Action::kExit);
    EXPECT_EQ(commandLine.exitCode, 0);
    // ZANDREL_VERSION must expand to a string literal, because it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(commandLine.standardOutput.toStdString(), "Zandrel " ZANDREL_VERSION "\n");
    EXPECT_TRUE(commandLine.standardError.isEmpty());
  }
}

TEST(CommandLineTest, WhatItDoesNotUnderstandGetsTheUsageOnStandardErrorAndStatusTwo) {
  // A wrong entry wins over a valid one: --help with --bogus is an error, not help. Where several
  // complaints would fit, one is given: --import with --import-all and no --output-dir reports the
  // exclusion.
  const struct {
    std::initializer_list<const char*> options;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "Unknown option 'bogus'."},
      {{"-abc"}, "Unknown option 'abc'."},  // a word after one dash, not -a -b -c
      {{"--help", "--bogus"}, "Unknown option 'bogus'."},
      {{"--version=2"}, "Unexpected value after '--version'."},
      {{"-style"}, "Missing value after '-style'."},
      {{"a.R20", "b.R20"}, "Unexpected argument 'b.R20'."},
      {{"--import", "a.qxf"}, "--import needs --output FILE.R20."},
      {{"--import-all", "lib"}, "--import-all needs --output-dir DIR."},
      {{"--import", "a.qxf", "--output", "a.R20", "--import-all", "lib"},
       "--import and --import-all exclude each other."},
      {{"--import-all", "lib", "--output-dir", "out", "--mode", "m"}, "--mode and --output belong to --import."},
      {{"--output", "a.R20"}, "--mode and --output belong to --import."},
      {{"--import", "a.qxf", "--output", "a.R20", "--output-dir", "out"}, "--output-dir belongs to --import-all."},
      {{"--import", "a.qxf", "--output", "a.R20", "b.R20"}, "Unexpected argument 'b.R20'."},
      {{"--import"}, "Missing value after '--import'."},
  };
  for (const auto& [options, error] : cases) {
    SCOPED_TRACE(error);
    const CommandLine commandLine = Read(options);
    EXPECT_EQ(commandLine.action, Action::kExit);
    EXPECT_EQ(commandLine.exitCode, kUsageError);
    EXPECT_TRUE(commandLine.standardOutput.isEmpty());
    // The message is compared up to the start of the usage text, whose further wording stays free.
    const QString expectedStart =
        QStringLiteral("zandrel: ") + QString::fromLatin1(error) + QStringLiteral("\nUsage: ");
    EXPECT_TRUE(commandLine.standardError.startsWith(expectedStart)) << commandLine.standardError.toStdString();
    EXPECT_TRUE(commandLine.standardError.contains(QStringLiteral("-v, --version")));
  }
}

}  // namespace
}  // namespace zandrel
