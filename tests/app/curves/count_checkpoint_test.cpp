// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/count_checkpoint.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace wendulix {
namespace {

// Checks that the progress of a long count survives being written as text and read back, bit for
// bit, and that any other text is turned down with a reason. The fixture records three of the
// plan's ten stretches in a ledger. CheckpointText writes that ledger out, and ReadCheckpointText
// takes the text together with a plan, giving either a ledger or an error. SaveCheckpoint and
// LoadCheckpoint make the same trip through a file.
class Checkpoint : public ::testing::Test {
 protected:
  // Rotations 10 to 999 are 990 in number, so stretches of at most 100 make ten, with indices 0 to
  // 9.
  const CountPlan plan = PlanCount({1, 1, 41}, {10, 1000}, 100);  // ten stretches
  // Built from plan, so it must stay declared after it: members are initialized in the order of
  // their declaration.
  CountLedger ledger{plan};

  void SetUp() override {
    // Sums whose last bits a decimal text would lose.
    ledger.Record(0, {25, 1.0L / 3});
    // Finished with no primes found, which must stay distinct from a stretch not yet counted. In
    // the text it is the line "stretch 3 0 0x0p+0".
    ledger.Record(3, {0, 0});
    ledger.Record(9, {7, std::nextafter(2.0L, 3.0L)});
  }
};

TEST_F(Checkpoint, GivesBackEveryBitOfTheSums) {
  const std::string text = CheckpointText(ledger);
  const CheckpointReading reading = ReadCheckpointText(text, plan);
  ASSERT_TRUE(reading.error.empty()) << reading.error;
  // Goes over the unfinished stretches too, so a reader that marked too much as finished would
  // fail here.
  for (std::int64_t index = 0; index < plan.StretchCount(); ++index) {
    ASSERT_EQ(reading.ledger->Finished(index), ledger.Finished(index)) << index;
    if (!ledger.Finished(index)) continue;
    EXPECT_EQ(reading.ledger->TallyOf(index)->primes, ledger.TallyOf(index)->primes);
    EXPECT_EQ(reading.ledger->TallyOf(index)->inverseLogSum, ledger.TallyOf(index)->inverseLogSum);
  }
  // Writing the restored ledger again must give the same text, so repeated saving and loading
  // cannot drift.
  EXPECT_EQ(CheckpointText(*reading.ledger), text);
}

// One edit that spoils a good checkpoint. An empty from means that to stands for the whole text.
struct Damage {
  const char* name;
  std::string from;  // replaced in the good text
  std::string to;
};

// Takes the parameter through WithParamInterface because Checkpoint already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class DamagedCheckpoint : public Checkpoint, public ::testing::WithParamInterface<Damage> {};

// A file that is not exactly what the program writes is refused, never half trusted.
TEST_P(DamagedCheckpoint, IsRefused) {
  const Damage& d = GetParam();
  std::string text = CheckpointText(ledger);
  if (d.from.empty()) {
    text = d.to;
  } else {
    // Only the first match is replaced, so WindowsLines changes just the first line ending. The
    // assertion keeps a case from passing on undamaged text once its pattern no longer occurs.
    const std::size_t at = text.find(d.from);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, d.from.size(), d.to);
  }
  const CheckpointReading reading = ReadCheckpointText(text, plan);
  EXPECT_FALSE(reading.ledger.has_value()) << text;
  EXPECT_EQ(reading.error, "is no checkpoint of wendulix-curves, or a damaged one") << text;
}

// Most cases edit one field and leave the rest well formed. Stretches 0, 3 and 9 are on record, so
// turning 3 into 0 repeats an index, turning 9 into 1 puts it after 3, and 10 lies past the last
// index, 9. A count of 101 primes is more than a stretch of 100 rotations can hold.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedCheckpoint,
    ::testing::Values(Damage{"Empty", "", ""}, Damage{"Foreign", "", "hello\n"},
                      Damage{"CutOff", "end\n", ""}, Damage{"NoLastNewline", "end\n", "end"},
                      Damage{"LaterVersion", "checkpoint 1", "checkpoint 2"},
                      Damage{"WindowsLines", "\n", "\r\n"},
                      Damage{"AfterTheEnd", "end\n", "end\nstretch 5 1 0x1p+0\n"},
                      Damage{"Repeated", "stretch 3 ", "stretch 0 "},
                      Damage{"OutOfOrder", "stretch 9 ", "stretch 1 "},
                      Damage{"BeyondThePlan", "stretch 9 ", "stretch 10 "},
                      Damage{"NegativeIndex", "stretch 0 ", "stretch -1 "},
                      Damage{"PlusSign", "stretch 3 ", "stretch +3 "},
                      Damage{"LeadingZero", "stretch 3 ", "stretch 03 "},
                      Damage{"TwoSpaces", "stretch 3 ", "stretch  3 "},
                      Damage{"NegativePrimes", "stretch 9 7 ", "stretch 9 -7 "},
                      Damage{"MorePrimesThanRotations", "stretch 9 7 ", "stretch 9 101 "},
                      Damage{"DecimalSum", "stretch 3 0 0x0p+0", "stretch 3 0 0.5"},
                      Damage{"NotANumber", "stretch 3 0 0x0p+0", "stretch 3 0 nan"},
                      Damage{"Infinite", "stretch 3 0 0x0p+0", "stretch 3 0 0xinf"},
                      Damage{"NegativeSum", "stretch 3 0 0x0p+0", "stretch 3 0 -0x1p+0"},
                      Damage{"HugeSum", "stretch 3 0 0x0p+0", "stretch 3 0 0x1p+20"},
                      Damage{"TrailingWord", "stretch 3 0 0x0p+0", "stretch 3 0 0x0p+0 x"},
                      Damage{"NoCount", "count 1 1 41 10 1000 100\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Another count's checkpoint, or the same count cut into other stretches, says whose it is.
TEST_F(Checkpoint, OfAnotherCountIsRefusedAsSuch) {
  // Each plan differs from the fixture's in one respect: the coefficient C, the end of the range,
  // or the stretch length.
  for (const CountPlan& other :
       {PlanCount({1, 1, 43}, {10, 1000}, 100), PlanCount({1, 1, 41}, {10, 1001}, 100),
        PlanCount({1, 1, 41}, {10, 1000}, 50)}) {
    const CheckpointReading reading = ReadCheckpointText(CheckpointText(ledger), other);
    EXPECT_FALSE(reading.ledger.has_value());
    EXPECT_EQ(
        reading.error,
        "holds another count ('count 1 1 41 10 1000 100'); give the same count or another file");
  }
}

TEST_F(Checkpoint, IsSavedWholeAndLoadedBack) {
  // The process id keeps test runs that share a temporary directory out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("checkpoint_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "count.checkpoint").string();

  // A missing file is no error: it gives an empty ledger, so a first run and a resumed one can
  // start the same way.
  const CheckpointReading fresh = LoadCheckpoint(path, plan);
  ASSERT_TRUE(fresh.error.empty()) << fresh.error;
  EXPECT_EQ(fresh.ledger->NextUnfinished(0), 0);  // no file yet: nothing finished
  ASSERT_EQ(SaveCheckpoint(path, ledger), "");
  ASSERT_EQ(SaveCheckpoint(path, ledger), "");  // over the old one
  const CheckpointReading loaded = LoadCheckpoint(path, plan);
  ASSERT_TRUE(loaded.error.empty()) << loaded.error;
  EXPECT_EQ(CheckpointText(*loaded.ledger), CheckpointText(ledger));
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);

  // The temporary stream is closed at the end of this statement, so the shortened file is on disk
  // before it is loaded. It holds the heading alone, without the count line or the end line.
  std::ofstream(path) << "wendulix-curves checkpoint 1\n";
  EXPECT_EQ(LoadCheckpoint(path, plan).error,
            "the checkpoint '" + path + "' is no checkpoint of wendulix-curves, or a damaged one");
  EXPECT_NE(SaveCheckpoint((folder / "missing" / "c").string(), ledger), "");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wendulix
