// SPDX-License-Identifier: MIT
#include "ui/cli/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace zandrel {
namespace {

// The options QGuiApplication and QApplication read and take out of the
// arguments themselves; the parser only lets them pass, hidden from the help.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",      "style",
    "stylesheet"};
constexpr const char* kQtSwitches[] = {"reverse", "widgetcount"};

void AddQtOption(QCommandLineParser& parser, const char* name, bool takesValue) {
  QCommandLineOption option(QString::fromLatin1(name));
  if (takesValue) {
    option.setValueName(QStringLiteral("value"));
  }
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(option);
}

CommandLine Answer(const QString& text) { return {CommandLine::Action::kExit, 0, text, {}, {}, {}}; }

CommandLine UsageError(const QCommandLineParser& parser, const QStringList& arguments, const QString& error) {
  const QString program = QFileInfo(arguments.value(0)).fileName();
  return {CommandLine::Action::kExit,
          kUsageErrorExitCode,
          {},
          program + QStringLiteral(": ") + error + QLatin1Char('\n') + parser.helpText(),
          {},
          {}};
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // Qt's own options are words after a single dash, so every option reads that way.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Describes one DMX fixture and saves it as an .R20 fixture profile."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Displays this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays the version and exits."));
  parser.addOption(help);
  parser.addOption(version);
  const QCommandLineOption importOne(
      QStringLiteral("import"),
      QStringLiteral("Imports a fixture definition of the open fixture libraries (.qxf) and writes one of its "
                     "modes as the profile given with --output, without a window."),
      QStringLiteral("FILE.qxf"));
  const QCommandLineOption mode(QStringLiteral("mode"),
                                QStringLiteral("The mode to import, for a definition with several modes; without "
                                               "it their names are listed."),
                                QStringLiteral("NAME"));
  const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("The profile --import writes."),
                                  QStringLiteral("FILE.R20"));
  const QCommandLineOption importAll(
      QStringLiteral("import-all"),
      QStringLiteral("Imports every mode of every definition under DIR, one profile each at "
                     "<output-dir>/<manufacturer>/<model> (<mode>).R20, and sums up what was written and what was "
                     "skipped and why. Exits with 0 when every mode was written, 1 when some were skipped."),
      QStringLiteral("DIR"));
  const QCommandLineOption outputDir(QStringLiteral("output-dir"),
                                     QStringLiteral("The folder --import-all writes the profiles under."),
                                     QStringLiteral("DIR"));
  for (const QCommandLineOption& option : {importOne, mode, output, importAll, outputDir}) {
    parser.addOption(option);
  }
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("A fixture profile (.R20) to open, or a fixture definition (.qxf) to import, at start-up."),
      QStringLiteral("[FILE]"));
  for (const char* name : kQtOptionsWithValue) {
    AddQtOption(parser, name, true);
  }
  for (const char* name : kQtSwitches) {
    AddQtOption(parser, name, false);
  }

  if (!parser.parse(arguments)) {
    return UsageError(parser, arguments, parser.errorText());
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    return UsageError(parser, arguments, QStringLiteral("Unexpected argument '%1'.").arg(files.at(1)));
  }
  if (parser.isSet(help)) {
    return Answer(parser.helpText());
  }
  if (parser.isSet(version)) {
    return Answer(QStringLiteral("Zandrel " ZANDREL_VERSION "\n"));
  }
  const bool one = parser.isSet(importOne);
  const bool all = parser.isSet(importAll);
  if (one && all) {
    return UsageError(parser, arguments, QStringLiteral("--import and --import-all exclude each other."));
  }
  if ((parser.isSet(mode) || parser.isSet(output)) && !one) {
    return UsageError(parser, arguments, QStringLiteral("--mode and --output belong to --import."));
  }
  if (parser.isSet(outputDir) && !all) {
    return UsageError(parser, arguments, QStringLiteral("--output-dir belongs to --import-all."));
  }
  if (one || all) {
    if (!files.isEmpty()) {
      return UsageError(parser, arguments, QStringLiteral("Unexpected argument '%1'.").arg(files.at(0)));
    }
    if (one && parser.value(output).isEmpty()) {
      return UsageError(parser, arguments, QStringLiteral("--import needs --output FILE.R20."));
    }
    if (all && parser.value(outputDir).isEmpty()) {
      return UsageError(parser, arguments, QStringLiteral("--import-all needs --output-dir DIR."));
    }
    CommandLine import;
    import.action = CommandLine::Action::kImport;
    import.import = {parser.value(importOne).toStdString(), parser.value(mode).toStdString(),
                     parser.value(output).toStdString(), parser.value(importAll).toStdString(),
                     parser.value(outputDir).toStdString()};
    return import;
  }
  CommandLine start;
  start.profilePath = files.value(0);
  return start;
}

}  // namespace zandrel
