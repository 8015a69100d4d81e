// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>
#include <string>

#include "app/curves/echoed_text.h"
#include "ui/spiral/explorer_link.h"
#include "ui/window/about_box.h"
#include "ui/window/main_window.h"
#include "wendulix/version.h"

namespace {

constexpr int kExitBadCommandLine = 64;  // EX_USAGE

// The refusal of a command line the window does not take, worded as the other tools word theirs.
int RefuseCommandLine(const std::string& what) {
  std::fprintf(stderr, "wendulix: %s\nTry 'wendulix --help' for the options.\n", what.c_str());
  return kExitBadCommandLine;
}

// An argument as typed, quoted so that it cannot steer the terminal it is written to.
std::string Quoted(const QString& typed) {
  return "'" + wendulix::EchoedText(typed.toStdString()) + "'";
}

// Qt's own complaint ("Unexpected value after '--help'.") in the house's form.
std::string Complaint(QString sentence) {
  if (sentence.endsWith(QLatin1Char('.'))) sentence.chop(1);
  if (!sentence.isEmpty()) sentence[0] = sentence[0].toLower();
  return sentence.toStdString();
}

// The option as it was typed: Qt reports its name without the dashes.
QString TypedOption(const QString& name) {
  return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

}  // namespace

int main(int argc, char* argv[]) {
  // QApplication takes its own options (-platform, -display, ...) out of the arguments.
  QApplication application(argc, argv);
  // Before the first window: its X11 class (the desktop entry's StartupWMClass) and its Wayland
  // application id are taken from these, so that docks tie the window to its menu entry.
  QApplication::setApplicationName(QStringLiteral("wendulix"));
  QApplication::setApplicationVersion(QLatin1String(wendulix::kVersion));
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.wendulix.Wendulix"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Explore the primes along rays and curves of the square-root number spiral."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  if (!parser.parse(QApplication::arguments())) {
    const QStringList unknown = parser.unknownOptionNames();
    return RefuseCommandLine(unknown.isEmpty()
                                 ? Complaint(parser.errorText())
                                 : "unknown option " + Quoted(TypedOption(unknown[0])));
  }
  if (!parser.positionalArguments().isEmpty()) {
    return RefuseCommandLine("unexpected argument " + Quoted(parser.positionalArguments()[0]));
  }
  if (parser.isSet(version)) {
    std::fputs(wendulix::VersionText("wendulix").c_str(), stdout);
    return 0;
  }
  // Qt prints the help, with its own options under --help-all, and ends the program.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) parser.process(application);

  wendulix::Form1 window;
  wendulix::AttachExplorer(window);
  wendulix::AddAboutEntry(window);
  window.show();
  return QApplication::exec();
}
