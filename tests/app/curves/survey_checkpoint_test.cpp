// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curves/survey_checkpoint.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/curves/count_checkpoint.h"
#include "core/curves/curve_survey.h"

namespace wendulix {
namespace {

// Turns a partly finished survey into checkpoint text and back, and checks that the reader refuses
// altered text and text of other work. The fixture plans 60 offsets in bands of ten, rates three
// bands and records them in a ledger. SurveyCheckpointText writes that ledger, and
// ReadSurveyCheckpointText takes the text with a plan and gives a ledger or an error. The damage
// cases alter this one good text, so they rest on the exact rows those bands produce, and the last
// test goes through a real file.
SurveyRequest Pronic(std::int64_t lastOffset = 59) {
  SurveyRequest request;
  request.b = 1;
  request.firstOffset = 0;
  request.lastOffset = lastOffset;
  request.rotations = {0, 201};
  request.top = 3;
  return request;
}

class SurveyCheckpoint : public ::testing::Test {
 protected:
  const SurveyPlan plan = PlanSurvey(Pronic(), 10);  // six bands
  // Must stay declared after plan: members are set up in the order of declaration, and this one is
  // built from plan.
  SurveyLedger ledger{plan};

  void SetUp() override {
    // Two runs, the first of two bands; the second says some values were judged by BPSW.
    for (const std::int64_t band : {0, 1, 4}) {
      // Bands 0 and 1 touch and are written as one run, "bands 0 2 0", while band 4 stands alone
      // as "bands 4 5 1". The end is exclusive, and the last number is the flag for probable
      // primes.
      BandRows rows = RateSurveyBand(plan, band);
      // Set by hand, as these values are far too small to need BPSW; the text then holds a run
      // with each flag.
      rows.probablePrimes = band == 4;
      ledger.Record(band, band + 1, rows);
    }
  }
};

TEST_F(SurveyCheckpoint, GivesBackEveryBitOfTheRows) {
  const std::string text = SurveyCheckpointText(ledger);
  // Rows stand best first within a run, so offset 17 with 105 primes comes before offset 11 with
  // 81.
  EXPECT_TRUE(
      text.starts_with("wendulix-curves checkpoint 1\n"
                       "survey 1 1 1 0 59 0 201 3 count 10\n"
                       "bands 0 2 0\n"
                       "row 17 105 "))
      << text;
  const SurveyCheckpointReading reading = ReadSurveyCheckpointText(text, plan);
  ASSERT_TRUE(reading.error.empty()) << reading.error;
  // Writing the ledger again covers band 4 as well, which the totals compared below leave out.
  EXPECT_EQ(SurveyCheckpointText(*reading.ledger), text);
  const SurveyResult kept = ledger.Total();
  const SurveyResult read = reading.ledger->Total();
  // Thirty offsets were rated, but the total stops at the gap at band 2: bands 0 and 1 give 2 x 10
  // = 20.
  EXPECT_EQ(read.countedOffsets, 20);
  ASSERT_EQ(read.rows.size(), kept.rows.size());
  for (std::size_t i = 0; i < kept.rows.size(); ++i) {
    EXPECT_EQ(read.rows[i].offset, kept.rows[i].offset);
    EXPECT_EQ(read.rows[i].primes, kept.rows[i].primes);
    // Compared without a tolerance, since a resumed survey must print the same digits as one run
    // straight through.
    EXPECT_EQ(read.rows[i].inverseLogSum, kept.rows[i].inverseLogSum);
    EXPECT_EQ(read.rows[i].expectation.expected, kept.rows[i].expectation.expected);
    EXPECT_EQ(read.rows[i].constant.value, kept.rows[i].constant.value);
    EXPECT_EQ(read.rows[i].constant.digits, kept.rows[i].constant.digits);
  }
  // Band 4 counts as finished although it lies past the gap, so its work is not lost.
  EXPECT_TRUE(reading.ledger->Finished(4));
  EXPECT_FALSE(reading.ledger->Finished(2));
}

struct Damage {
  const char* name;
  std::string from;  // replaced in the good text
  std::string to;
};

class DamagedSurveyCheckpoint : public SurveyCheckpoint,
                                public ::testing::WithParamInterface<Damage> {};

// A file that is not exactly what the program writes is refused, never half trusted.
TEST_P(DamagedSurveyCheckpoint, IsRefused) {
  const Damage& d = GetParam();
  std::string text = SurveyCheckpointText(ledger);
  const std::size_t at = text.find(d.from);
  // If the writer's layout changes, a case may find nothing to damage; this stops with the text
  // shown, before replace throws at npos.
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, d.from.size(), d.to);
  const SurveyCheckpointReading reading = ReadSurveyCheckpointText(text, plan);
  EXPECT_FALSE(reading.ledger.has_value()) << text;
  EXPECT_EQ(reading.error, "is no checkpoint of wendulix-curves, or a damaged one") << text;
}

// Some cases look harmless but break what the writer keeps to. "bands 2 5 1" touches the run
// before it, which would have been merged. A run may end at 6 at most, as there are six bands.
// Offset 45 lies in band 4, not in the run 0 to 2, and offset 11 with 111 primes would have to
// stand above 17 with 105. A 9 put before the count of offset 41 takes it past the 201 rotations.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedSurveyCheckpoint,
    ::testing::Values(Damage{"CutOff", "end\n", ""}, Damage{"NoSurvey", "survey ", "surveys "},
                      Damage{"RowBeforeBands", "bands 0 2 0\n", ""},
                      Damage{"BandsOverlap", "bands 4 5 1", "bands 1 5 1"},
                      Damage{"BandsTouch", "bands 4 5 1", "bands 2 5 1"},
                      Damage{"EmptyRun", "bands 4 5 1", "bands 4 4 1"},
                      Damage{"BeyondThePlan", "bands 4 5 1", "bands 4 7 1"},
                      Damage{"NotAFlag", "bands 4 5 1", "bands 4 5 2"},
                      Damage{"RowOfAnotherBand", "row 17 ", "row 45 "},
                      Damage{"RowsOutOfOrder", "row 11 81 ", "row 11 111 "},
                      Damage{"MorePrimesThanRotations", "row 41 ", "row 41 9"},
                      Damage{"TooManyDigits", " 15 0 0\n", " 19 0 0\n"},
                      Damage{"DecimalConstant", " 0xd.", " 13."},
                      Damage{"ProbableRowOfASievedRun", " 15 0 0\n", " 15 0 1\n"},
                      Damage{"TrailingWord", " 15 0 0\n", " 15 0 0 x\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another survey's checkpoint, or a count's, says whose it is; a count refuses a survey's.
TEST_F(SurveyCheckpoint, OfOtherWorkIsRefusedAsSuch) {
  const std::string text = SurveyCheckpointText(ledger);
  const std::string held = "('survey 1 1 1 0 59 0 201 3 count 10')";
  SurveyRequest ratio = Pronic();
  ratio.order = SurveyOrder::Ratio;
  // Each plan differs in one thing: the last offset, the band size or the order. The band size
  // matters because band 4 means offsets 40 to 49 only with ten to a band, and the order because
  // it decides which rows were kept.
  for (const SurveyPlan& other :
       {PlanSurvey(Pronic(60), 10), PlanSurvey(Pronic(), 20), PlanSurvey(ratio, 10)}) {
    const SurveyCheckpointReading reading = ReadSurveyCheckpointText(text, other);
    EXPECT_FALSE(reading.ledger.has_value());
    EXPECT_EQ(reading.error,
              "holds another survey " + held + "; give the same survey or another file");
  }
  const CountPlan count = PlanCount({1, 1, 41}, {10, 1000}, 100);
  EXPECT_EQ(ReadCheckpointText(text, count).error,
            "holds a survey " + held + "; give the same count or another file");
  // A ledger with nothing counted yet still names its count in the text, which is enough to refuse
  // it.
  EXPECT_EQ(ReadSurveyCheckpointText(CheckpointText(CountLedger(count)), plan).error,
            "holds a count ('count 1 1 41 10 1000 100'); give the same survey or another file");
}

TEST_F(SurveyCheckpoint, IsSavedWholeAndLoadedBack) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       ("survey_checkpoint_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "survey.checkpoint").string();
  const SurveyCheckpointReading fresh = LoadSurveyCheckpoint(path, plan);
  ASSERT_TRUE(fresh.error.empty()) << fresh.error;
  EXPECT_EQ(fresh.ledger->NextUnfinished(0), 0);  // no file yet: nothing finished
  // An empty string means the save succeeded; otherwise the test shows the message.
  ASSERT_EQ(SaveSurveyCheckpoint(path, ledger), "");
  const SurveyCheckpointReading loaded = LoadSurveyCheckpoint(path, plan);
  ASSERT_TRUE(loaded.error.empty()) << loaded.error;
  EXPECT_EQ(SurveyCheckpointText(*loaded.ledger), SurveyCheckpointText(ledger));
  // The temporary stream closes at the end of this statement, so the load sees a file cut down to
  // its first line.
  std::ofstream(path) << "wendulix-curves checkpoint 1\n";
  // Loading puts the path in front of the reader's message, which is why that message begins with
  // a verb.
  EXPECT_EQ(LoadSurveyCheckpoint(path, plan).error,
            "the checkpoint '" + path + "' is no checkpoint of wendulix-curves, or a damaged one");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wendulix
