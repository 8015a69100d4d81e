// SPDX-License-Identifier: GPL-3.0-or-later
// Holds the output of long scans to the bytes they printed when recorded: each run's length, its
// 64-bit FNV-1a fingerprint and its last line, in plain text and in JSON. Speeding up how the
// lines are written must leave every byte as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/app/program_run.h"

namespace {

// Runs long scans and compares each output with three recorded facts: its size, its fingerprint
// and the start of its last line. The hash folds in one byte at a time, so both the bytes and
// their order count, while the last line gives a reader something to compare when the hash
// differs. Two tests run each case, once as plain text and once with --json added, against
// separate records. An intended change of the output means recording the affected values again.
std::uint64_t Fingerprint(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const char c : bytes) {
    // A plain char may be signed; without the cast a byte from 0x80 up would be sign-extended and
    // flip the upper bits of the hash too.
    hash ^= static_cast<unsigned char>(c);
    // The product wraps modulo 2^64, which unsigned arithmetic defines. FNV-1a needs the XOR
    // before this step; the other order gives different fingerprints.
    hash *= 0x100000001b3;
  }
  return hash;
}

std::string_view LastLine(std::string_view text) {
  // Only one line end is dropped; left in place, it would make the last line empty.
  if (text.ends_with('\n')) text.remove_suffix(1);
  // When there is no line end left, rfind gives npos, and npos + 1 wraps to 0, so the whole text
  // is returned. The view points into the caller's text.
  return text.substr(text.rfind('\n') + 1);
}

struct RecordedOutput {
  std::size_t size;
  std::uint64_t fingerprint;
  std::string_view lastLine;
};

struct FingerprintCase {
  std::string_view name;
  // Given without --json, which the JSON test adds itself.
  std::vector<std::string> args;
  int exitStatus;
  // Expected of the plain run only; the JSON run must leave standard error empty.
  std::string_view err;
  RecordedOutput plain;
  RecordedOutput json;
};

void PrintTo(const FingerprintCase& c, std::ostream* os) {
  *os << c.name;
}

void ExpectRecorded(const wendulix::testing::ProgramRun& run, const RecordedOutput& recorded) {
  EXPECT_EQ(run.out.size(), recorded.size);
  EXPECT_EQ(Fingerprint(run.out), recorded.fingerprint);
  // Only as many characters as were recorded are compared. The JSON output is one long line, so
  // its opening characters are enough to tell done from failed.
  EXPECT_EQ(LastLine(run.out).substr(0, recorded.lastLine.size()), recorded.lastLine);
}

class ScanOutputFingerprintTest : public testing::TestWithParam<FingerprintCase> {};

TEST_P(ScanOutputFingerprintTest, PlainTextIsAsRecorded) {
  const auto& c = GetParam();
  const auto run = wendulix::testing::RunProgram(WENDULIX_SCAN_PROGRAM, c.args);
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.err, c.err);
  ExpectRecorded(run, c.plain);
}

TEST_P(ScanOutputFingerprintTest, JsonIsAsRecorded) {
  const auto& c = GetParam();
  // A copy, because the case is const and the plain test reads the same one.
  std::vector<std::string> args = c.args;
  args.push_back("--json");
  const auto run = wendulix::testing::RunProgram(WENDULIX_SCAN_PROGRAM, args);
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  EXPECT_EQ(run.err, "");
  ExpectRecorded(run, c.json);
}

// With 29999 rotations the scan covers 0 to 29999, so the first case has 30000 candidates: 10842
// primes and 19158 composites. In the overflow case rotation 12143 gives 147464592 + 2000000001 =
// 2147464593, which still fits in a signed 32-bit number, and the next gives 2147488881, which
// does not.
INSTANTIATE_TEST_SUITE_P(
    MaximumScans, ScanOutputFingerprintTest,
    testing::Values(
        FingerprintCase{
            "PronicPlus41",
            {"--rotations", "29999", "--offset", "41"},
            0,
            "",
            {2092741, 0x87112fe7ed0424cf,
             "10842 Primes , 19158 Composites. (Press Q to copy short integer sequence.)"},
            {2558370, 0x4fc9c00e27c99db9, R"({"outcome":"done")"}},
        FingerprintCase{
            "SquarePlus1",
            {"--rotations", "29999", "--family", "square+", "--offset", "1"},
            0,
            "",
            {2058446, 0xe7be812f925a2a10,
             "1 (Unity) , 2268 Primes , 27731 Composites. (Press Q to copy short integer "
             "sequence.)"},
            {2524060, 0x141a9c5c8b7002e2, R"({"outcome":"done")"}},
        FingerprintCase{
            "PronicMinus7CompositesOnly",
            {"--rotations", "29999", "--family", "pronic-", "--offset", "7", "--primes", "off"},
            0,
            "",
            {1801166, 0xb8b861decea79179,
             " 26329Composites. (Press Q to copy short integer sequence.)"},
            {2217669, 0x39ba92ff0127f1e9, R"({"outcome":"done")"}},
        FingerprintCase{
            "SquareMinus3PrimesOnly",
            {"--rotations", "29999", "--family", "square-", "--offset", "3", "--composites", "off"},
            0,
            "",
            {151540, 0x0e83415719e8c31e,
             "1 (Unity) , 2237Primes. (Press Q to copy short integer sequence.)"},
            {241739, 0x6a378712e8970f43, R"({"outcome":"done")"}},
        // Rotation 12144's number passes 2,147,483,647: the lines before it stay.
        FingerprintCase{"OverflowPartWay",
                        {"--rotations", "29999", "--offset", "2000000001"},
                        1,
                        "Arithmetic overflow.\n",
                        {822551, 0x45fc0ce84477f482,
                         " 12143 , \t 147452449 - 147476736 , \t147464592 , \t2147464593 , "
                         "\t46340.74"},
                        {1029307, 0x2e0e150876834072, R"({"outcome":"failed")"}},
        FingerprintCase{"Radians5PiOver12Tolerance",
                        {"--rotations", "29999", "--mode", "lines", "--unit", "radians", "--angle",
                         "5pi / 12", "--auto", "off"},
                        0,
                        "",
                        {2053112, 0x21b75b7f3a0a9d1e,
                         "942 Primes , 29057 Composites. (Press Q to copy short integer "
                         "sequence.)"},
                        {2518732, 0x5d6ac10236b1826f, R"({"outcome":"done")"}},
        FingerprintCase{"Degrees57_25Auto",
                        {"--rotations", "29999", "--mode", "lines", "--angle", "57.25"},
                        0,
                        "",
                        {2879, 0xbcfc2c0085b7e544,
                         "0 Primes , 41 Composites. (Press Q to copy short integer sequence.)"},
                        {3834, 0x27d88f3682301b36, R"({"outcome":"done")"}},
        FingerprintCase{"Degrees359_9WideTolerance",
                        {"--rotations", "29999", "--mode", "lines", "--angle", "359.9", "--auto",
                         "off", "--tolerance", "0.5"},
                        0,
                        "",
                        {2055979, 0x312b02268a87fa49,
                         "1650 Primes , 28350 Composites. (Press Q to copy short integer "
                         "sequence.)"},
                        {2521606, 0x5fed03ff42e94af6, R"({"outcome":"done")"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
