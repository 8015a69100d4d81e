// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <string>
#include <string_view>

#include "app/command_line/option_refusal.h"
#include "app/command_line/standard_output.h"
#include "ui/spiral/explorer_link.h"
#include "ui/window/about_box.h"
#include "ui/window/main_window.h"
#include "wendulix/version.h"

namespace {

constexpr std::string_view kProgram = "wendulix";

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
    return wendulix::RefuseCommandLine(
        kProgram, unknown.isEmpty()
                      ? Complaint(parser.errorText())
                      : wendulix::UnknownOption(TypedOption(unknown[0]).toStdString()));
  }
  if (!parser.positionalArguments().isEmpty()) {
    return wendulix::RefuseCommandLine(
        kProgram, wendulix::UnexpectedArgument(parser.positionalArguments()[0].toStdString()));
  }
  if (parser.isSet(version)) {
    return wendulix::WriteOutput(kProgram, wendulix::VersionText(kProgram));
  }
  // Qt prints the help, with its own options under --help-all, and ends the program.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) parser.process(application);

  wendulix::Form1 window;
  wendulix::AttachExplorer(window);
  wendulix::AddAboutEntry(window);
  window.show();
  return QApplication::exec();
}
