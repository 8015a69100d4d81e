// SPDX-License-Identifier: GPL-3.0-or-later
// The add, subtract, multiply and divide vectors of a peer library whose decimal has the same
// shape (96-bit mantissa, sign, scale 0..28). Their owner keeps them beside the project, not in
// it: they are read from WENDULIX_DECIMAL_VECTORS_DIR, and a tree without that folder (a fresh
// clone, the Debian package build) skips them and says where it looked. CI has the folder, so
// there (CI=true) a missing folder fails instead of passing unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/numbers/decimal_value.h"
#include "tests/core/numbers/support/decimal_testing.h"

namespace wendulix {
namespace {

using test::Decimal;

struct VectorFile {
  const char* name;
  std::function<DecimalValue(const DecimalValue&, const DecimalValue&)> operation;

  friend void PrintTo(const VectorFile& file, std::ostream* out) { *out << file.name; }
};

// A row is "D1,D2,Result,Error"; Error is empty, "overflow" or "divide_by_zero".
struct VectorRow {
  std::string operands[2];
  std::string result;
  std::string error;
};

VectorRow SplitRow(const std::string& line) {
  VectorRow row;
  std::string* fields[] = {&row.operands[0], &row.operands[1], &row.result, &row.error};
  std::size_t start = 0;
  for (std::string* field : fields) {
    const std::size_t comma = std::min(line.find(',', start), line.size());
    *field = line.substr(start, comma - start);
    start = comma + 1;
  }
  if (!row.error.empty() && row.error.back() == '\r') row.error.pop_back();
  return row;
}

class PeerDecimalVectors : public testing::TestWithParam<VectorFile> {};

TEST_P(PeerDecimalVectors, EveryRowAgreesByValue) {
  const std::filesystem::path folder =
      std::filesystem::path(WENDULIX_DECIMAL_VECTORS_DIR).lexically_normal();
  if (!std::filesystem::is_directory(folder)) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string_view(ci) == "true") {
      FAIL() << "the peer decimal vectors are missing: no folder " << folder
             << " (CI=true: CI keeps them there)";
    }
    GTEST_SKIP() << "peer decimal vectors skipped: no folder " << folder;
  }
  std::ifstream file(folder / GetParam().name);
  ASSERT_TRUE(file) << "cannot read " << (folder / GetParam().name);

  std::string line;
  std::getline(file, line);  // the header
  int rows = 0;
  int failures = 0;
  constexpr int kFailuresShown = 20;
  while (std::getline(file, line) && failures < kFailuresShown) {
    if (line.empty() || line == "\r") continue;
    ++rows;
    const VectorRow row = SplitRow(line);
    const auto operation = [&] {
      return GetParam().operation(Decimal(row.operands[0]), Decimal(row.operands[1]));
    };
    const auto outcome = test::HasOutcome(operation, row.error.empty() ? row.result : row.error);
    if (!outcome) {
      ++failures;
      ADD_FAILURE() << GetParam().name << " row " << rows << ": " << row.operands[0] << " , "
                    << row.operands[1] << " " << outcome.message();
    }
  }
  EXPECT_GT(rows, 0) << "no rows in " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Operations, PeerDecimalVectors,
                         testing::Values(VectorFile{"add.csv", std::plus<DecimalValue>()},
                                         VectorFile{"sub.csv", std::minus<DecimalValue>()},
                                         VectorFile{"mul.csv", std::multiplies<DecimalValue>()},
                                         VectorFile{"div.csv", std::divides<DecimalValue>()}),
                         [](const testing::TestParamInfo<VectorFile>& info) {
                           return std::string(info.param.name).substr(0, 3);
                         });

}  // namespace
}  // namespace wendulix
