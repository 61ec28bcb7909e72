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
// These take no value, so in "-reverse spot.R20" the second word remains the file to open.
constexpr const char* kQtSwitches[] = {"reverse", "widgetcount"};

// A value name is what makes the parser take the next word as the option's value. Without it,
// "-style fusion" would leave "fusion" behind as a profile to open.
void AddQtOption(QCommandLineParser& parser, const char* name, bool takesValue) {
  QCommandLineOption option(QString::fromLatin1(name));
  if (takesValue) {
    option.setValueName(QStringLiteral("value"));
  }
  option.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(option);
}

// Declared ahead because UsageError needs it, while its body needs ExitCodeHelp further down. The
// unnamed namespace reopened below is the same one, so the two match.
QString HelpText(const QCommandLineParser& parser);

// The exit code keeps its default of 0, as an answer that was asked for is a success.
CommandLine Answer(const QString& text) {
  CommandLine answer;
  answer.action = CommandLine::Action::kExit;
  answer.standardOutput = text;
  return answer;
}

// value(0) gives an empty string for an empty list, where at(0) would be out of range. Only the
// file name is kept, so a program started as /usr/bin/zandrel reports as "zandrel: ...", with the
// whole help after the message.
CommandLine UsageError(const QCommandLineParser& parser, const QStringList& arguments, const QString& error) {
  const QString program = QFileInfo(arguments.value(0)).fileName();
  CommandLine usage;
  usage.action = CommandLine::Action::kExit;
  usage.exitCode = kUsageError;
  usage.standardError = program + QStringLiteral(": ") + error + QLatin1Char('\n') + HelpText(parser);
  return usage;
}

}  // namespace

namespace {

// The program's own options; Qt's are added beside them.
struct ProgramOptions {
  // parse() does nothing of its own for help and version, so ReadCommandLine tests both and
  // returns their text.
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Displays this help and exits.")};
  QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                             QStringLiteral("Displays the version and exits.")};
  QCommandLineOption importOne{
      QStringLiteral("import"),
      QStringLiteral("Imports a fixture definition of the open fixture libraries (.qxf, a GDTF file .gdtf, or an "
                     "Open Fixture Library fixture .json) and writes one of its modes as the profile given with "
                     "--output, without a window."),
      QStringLiteral("FILE")};
  QCommandLineOption mode{QStringLiteral("mode"),
                          QStringLiteral("The mode to import, for a definition with several modes; without "
                                         "it their names are listed."),
                          QStringLiteral("NAME")};
  QCommandLineOption output{QStringLiteral("output"), QStringLiteral("The profile --import writes."),
                            QStringLiteral("FILE.R20")};
  QCommandLineOption importAll{
      QStringLiteral("import-all"),
      QStringLiteral("Imports every mode of every definition under DIR (.qxf, .gdtf, and the .json of an Open Fixture "
                     "Library fixtures folder), one profile each at "
                     "<output-dir>/<manufacturer>/<model> (<mode>).R20, and sums up what was written and what was "
                     "skipped and why. A symbolic link found below DIR is never written through."),
      QStringLiteral("DIR")};
  QCommandLineOption splitHeads{
      QStringLiteral("split-heads"),
      QStringLiteral("With --import: a pixel bar's or a dimmer pack's mode as a profile for one head, patched once "
                     "per cell (<output> head.R20), and one for the rest of the fixture (<output> master.R20).")};
  QCommandLineOption outputDir{QStringLiteral("output-dir"),
                               QStringLiteral("The folder --import-all writes the profiles under."),
                               QStringLiteral("DIR")};
  // Without a value name this is a switch, and the profiles are positional arguments. That is how
  // "--check a.R20 b.R20" can name several.
  QCommandLineOption check{
      QStringLiteral("check"),
      QStringLiteral("Checks each profile FILE.R20 given as it would be opened, without a window: prints what the "
                     "pages' red labels and the reader's notes would say, each as FILE:LINE: text, and nothing for "
                     "a profile that is ready.")};
  QCommandLineOption quiet{QStringLiteral("quiet"),
                           QStringLiteral("With --check, prints only the names of the profiles that are not ready.")};
};

// The exit statuses, after the options in the help.
QString ExitCodeHelp() {
  QString text = QStringLiteral("\nExit status (where files fare differently, the highest wins):\n");
  for (const ExitCodeMeaning& exit : kExitCodes) {
    // The size is passed along with the data because the characters of a view need not end in a
    // null.
    text += QStringLiteral("  %1  %2\n")
                .arg(static_cast<int>(exit.code))
                .arg(QString::fromUtf8(exit.meaning.data(), static_cast<qsizetype>(exit.meaning.size())));
  }
  return text;
}

QString HelpText(const QCommandLineParser& parser) { return parser.helpText() + ExitCodeHelp(); }

// Has to run before parse(), which rejects options it has not been told of. With the single-dash
// mode set here, "-quiet" reads as "--quiet" and not as the five short options q, u, i, e and t.
void SetUp(QCommandLineParser& parser, const ProgramOptions& options) {
  // Qt's own options are words after a single dash, so every option reads that way.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Describes one DMX fixture and saves it as an .R20 fixture profile."));
  // The help lists the options in the order in which they are added here.
  for (const QCommandLineOption& option :
       {options.help, options.version, options.importOne, options.mode, options.output, options.importAll,
        options.outputDir, options.splitHeads, options.check, options.quiet}) {
    parser.addOption(option);
  }
  // "[FILE]" only shapes the usage line. The parser accepts any number of files, so the functions
  // below count them.
  parser.addPositionalArgument(
      QStringLiteral("FILE"),
      QStringLiteral("A fixture profile (.R20) to open, or a fixture definition (.qxf, .gdtf or Open Fixture Library "
                     ".json) to import, at start-up; with --check, the profiles to check."),
      QStringLiteral("[FILE]"));
  // Under a QCoreApplication these options are still among the arguments, and parse() would fail
  // on them if they were unknown.
  for (const char* name : kQtOptionsWithValue) {
    AddQtOption(parser, name, true);
  }
  for (const char* name : kQtSwitches) {
    AddQtOption(parser, name, false);
  }
}

// --import or --import-all with what belongs to it, or the usage error.
CommandLine ImportCommandLine(const QCommandLineParser& parser, const ProgramOptions& options,
                              const QStringList& arguments) {
  // The caller comes here with at least one of the two set, so past the first check exactly one of
  // them holds.
  const bool one = parser.isSet(options.importOne);
  const bool all = parser.isSet(options.importAll);
  if (one && all) {
    return UsageError(parser, arguments, QStringLiteral("--import and --import-all exclude each other."));
  }
  // An import takes its files through options alone: in "--import spot.qxf out.R20" the second
  // file is reported as unexpected.
  if (const QStringList files = parser.positionalArguments(); !files.isEmpty()) {
    return UsageError(parser, arguments, QStringLiteral("Unexpected argument '%1'.").arg(files.at(0)));
  }
  // value() is empty for an option that was not given, so this catches a missing --output as well
  // as an empty one.
  if (one && parser.value(options.output).isEmpty()) {
    return UsageError(parser, arguments, QStringLiteral("--import needs --output FILE.R20."));
  }
  if (all && parser.value(options.outputDir).isEmpty()) {
    return UsageError(parser, arguments, QStringLiteral("--import-all needs --output-dir DIR."));
  }
  // The request is filled by position, so the values below must keep the order of the fields of
  // ImportRequest. Options that were not given come out as empty strings.
  CommandLine import;
  import.action = CommandLine::Action::kImport;
  import.import = {parser.value(options.importOne).toStdString(), parser.value(options.mode).toStdString(),
                   parser.value(options.output).toStdString(),    parser.value(options.importAll).toStdString(),
                   parser.value(options.outputDir).toStdString(), parser.isSet(options.splitHeads)};
  return import;
}

// --check with the profiles to check, or the usage error.
CommandLine CheckCommandLine(const QCommandLineParser& parser, const ProgramOptions& options,
                             const QStringList& arguments) {
  // ReadCommandLine calls this before its own checks of what belongs together, so "--check --mode
  // Full" is answered here, with "--check and --mode exclude each other." The first match in this
  // list is the one named.
  for (const QCommandLineOption* other : {&options.importOne, &options.mode, &options.output, &options.importAll,
                                          &options.outputDir, &options.splitHeads}) {
    if (parser.isSet(*other)) {
      return UsageError(parser, arguments,
                        QStringLiteral("--check and --%1 exclude each other.").arg(other->names().constFirst()));
    }
  }
  if (parser.positionalArguments().isEmpty()) {
    return UsageError(parser, arguments, QStringLiteral("--check needs at least one FILE.R20."));
  }
  CommandLine check;
  check.action = CommandLine::Action::kCheck;
  check.checkFiles = parser.positionalArguments();
  check.quiet = parser.isSet(options.quiet);
  return check;
}

}  // namespace

// Only works out what to do; printing and exiting are left to the caller. The tests run from top
// to bottom and the first that applies decides, so moving one changes which message a mixed
// command line gets. What passes them all starts the window.
CommandLine ReadCommandLine(const QStringList& arguments) {
  const ProgramOptions options;
  QCommandLineParser parser;
  SetUp(parser, options);
  // parse() reports a failure by its return value, whereas process() would print and end the
  // program itself.
  if (!parser.parse(arguments)) {
    return UsageError(parser, arguments, parser.errorText());
  }
  const QStringList files = parser.positionalArguments();
  // Comes before the limit of one file below, because --check accepts several.
  if (parser.isSet(options.check)) {
    return CheckCommandLine(parser, options, arguments);
  }
  // --check has returned above, so --quiet stands alone here.
  if (parser.isSet(options.quiet)) {
    return UsageError(parser, arguments, QStringLiteral("--quiet belongs to --check."));
  }
  // One file is allowed, so the second is the one to name: "a.R20 b.R20" complains about b.R20.
  if (files.size() > 1) {
    return UsageError(parser, arguments, QStringLiteral("Unexpected argument '%1'.").arg(files.at(1)));
  }
  // Stands ahead of the pairing checks below, so "--help --mode Full" still shows the help. With
  // both --help and --version, the help wins.
  if (parser.isSet(options.help)) {
    return Answer(HelpText(parser));
  }
  if (parser.isSet(options.version)) {
    // The version is joined to the text at compile time, so ZANDREL_VERSION has to be a string
    // literal.
    return Answer(QStringLiteral("Zandrel " ZANDREL_VERSION "\n"));
  }
  const bool importing = parser.isSet(options.importOne) || parser.isSet(options.importAll);
  // Tests for --import alone, so --mode and --output are refused beside --import-all too.
  if ((parser.isSet(options.mode) || parser.isSet(options.output)) && !parser.isSet(options.importOne)) {
    return UsageError(parser, arguments, QStringLiteral("--mode and --output belong to --import."));
  }
  if (parser.isSet(options.splitHeads) && !parser.isSet(options.importOne)) {
    return UsageError(parser, arguments, QStringLiteral("--split-heads belongs to --import."));
  }
  if (parser.isSet(options.outputDir) && !parser.isSet(options.importAll)) {
    return UsageError(parser, arguments, QStringLiteral("--output-dir belongs to --import-all."));
  }
  if (importing) {
    return ImportCommandLine(parser, options, arguments);
  }
  // The action keeps its default, which starts the window. value(0) is empty when no file was
  // given, and that stands for no profile.
  CommandLine start;
  start.profilePath = files.value(0);
  return start;
}

}  // namespace zandrel
