// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace wendulix::testing {
namespace {

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether the program has set a handler for the signal (the SigCgt mask of /proc/PID/status).
bool Catches(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("SigCgt:")) continue;
    const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
    return (mask >> (signal - 1) & 1) != 0;
  }
  return false;
}

// Waits until the program catches the first signal (on a busy machine loading the program
// alone may take longer than a test's pause), for ten seconds at most or until it ends.
void AwaitHandler(pid_t pid, int signal) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  while (!Catches(pid, signal) && Clock::now() - start < std::chrono::seconds(10)) {
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        ended.si_pid == pid)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Sends the signals one after the other, `secondsBefore` after the program catches the first,
// and waits for the end: the program must end within ten seconds of the first, or it is killed
// and the test sees no exit status.
int WaitSignalling(pid_t pid, const Ending& ending, double& secondsAfterSignal) {
  using Clock = std::chrono::steady_clock;
  AwaitHandler(pid, ending.signals.front());
  std::this_thread::sleep_for(std::chrono::duration<double>(ending.secondsBefore));
  const Clock::time_point first = Clock::now();
  int status = 0;
  bool ended = false;
  for (const int signal : ending.signals) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      break;
    }
    kill(pid, signal);
  }
  while (!ended && Clock::now() - first < std::chrono::seconds(10)) {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  secondsAfterSignal = std::chrono::duration<double>(Clock::now() - first).count();
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return status;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const OutputTarget& output, const Ending& ending) {
  static int runNumber = 0;
  const std::string stem = ::testing::TempDir() + "wendulix_run_" + std::to_string(getpid()) + "_" +
                           std::to_string(++runNumber);
  const std::string outPath = stem + ".out";
  const std::string errPath = stem + ".err";

  std::vector<std::string> argvTexts{program};
  argvTexts.insert(argvTexts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(argvTexts.size() + 1);
  for (auto& text : argvTexts) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  switch (output.kind) {
    case OutputTarget::ReadBack:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
    case OutputTarget::Device:
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.device.c_str(), O_WRONLY, 0);
      break;
    case OutputTarget::Closed:
      posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
      break;
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawnError = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ProgramRun run;
  if (spawnError != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return run;
  }
  int status = 0;
  if (!ending.signals.empty()) {
    status = WaitSignalling(pid, ending, run.secondsAfterSignal);
  } else {
    waitpid(pid, &status, 0);
  }
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.endingSignal = WTERMSIG(status);
  if (output.kind == OutputTarget::ReadBack) {
    run.out = ReadWholeFile(outPath);
    std::remove(outPath.c_str());
  }
  run.err = ReadWholeFile(errPath);
  std::remove(errPath.c_str());
  return run;
}

}  // namespace wendulix::testing
