// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/command_line/exit_status.h"

namespace wendulix {
namespace {

// Standard output sent to a device for the life of the fixture, and put back after.
class StandardOutputOn : public testing::Test {
 protected:
  void SendTo(const char* device) {
    std::fflush(stdout);
    kept_ = dup(STDOUT_FILENO);
    const int file = open(device, O_WRONLY | O_CLOEXEC);
    ASSERT_GE(file, 0) << device;
    dup2(file, STDOUT_FILENO);
    close(file);
  }
  void TearDown() override {
    if (kept_ < 0) return;
    dup2(kept_, STDOUT_FILENO);
    close(kept_);
  }

 private:
  int kept_ = -1;
};

TEST_F(StandardOutputOn, FullDiskIsSaidAfterTheNotesWithItsStatus) {
  SendTo("/dev/full");
  testing::internal::CaptureStderr();
  const int status = WriteOutput("wendulix-scan", "1 Prime.\n", "Arithmetic overflow.\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Arithmetic overflow.\n"
            "wendulix-scan: cannot write the output: No space left on device\n");
  EXPECT_EQ(status, kExitCannotWrite);
}

// stdio's own buffer is written first, so a program that printed through it loses nothing
// unsaid: its failure is reported like any other.
TEST_F(StandardOutputOn, BufferedTextThatCannotBeWrittenIsALostOutput) {
  SendTo("/dev/full");
  std::fputs("held in stdio's buffer", stdout);
  testing::internal::CaptureStderr();
  const int status = WriteOutput("wendulix", "text");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "wendulix: cannot write the output: No space left on device\n");
  EXPECT_EQ(status, kExitCannotWrite);
  // What stdio kept of the lost text must not reach the real output afterwards.
  __fpurge(stdout);
  std::clearerr(stdout);
}

TEST_F(StandardOutputOn, WrittenTextGivesDone) {
  SendTo("/dev/null");
  testing::internal::CaptureStderr();
  EXPECT_EQ(WriteOutput("wendulix-curves", "constant 1\n", ""), kExitDone);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace wendulix
