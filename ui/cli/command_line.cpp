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

CommandLine Answer(const QString& text) { return {CommandLine::Action::kExit, 0, text, {}, {}}; }

CommandLine UsageError(const QCommandLineParser& parser, const QStringList& arguments, const QString& error) {
  const QString program = QFileInfo(arguments.value(0)).fileName();
  return {CommandLine::Action::kExit,
          kUsageErrorExitCode,
          {},
          program + QStringLiteral(": ") + error + QLatin1Char('\n') + parser.helpText(),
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
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A fixture profile (.R20) to open at start-up."),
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
  CommandLine start;
  start.profilePath = files.value(0);
  return start;
}

}  // namespace zandrel
