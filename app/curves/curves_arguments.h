// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/curves/curve_survey.h"
#include "core/curves/quadratic_curve.h"

namespace wendulix {

enum class CurvesCommand { Count, Constant, Survey };
enum class ReportFormat { Plain, Json, Csv };

// One run of wendulix-curves as its command line asks for it, checked against the engine's
// limits, so a run that is read can be carried out.
struct CurvesArguments {
  bool help = false;
  bool version = false;
  CurvesCommand command = CurvesCommand::Count;
  ReportFormat format = ReportFormat::Plain;
  QuadraticCurve curve;           // count and constant
  RotationRange range;            // count
  SurveyRequest survey;           // survey
  std::string family = "custom";  // survey: the family's name as given, for the report
  unsigned threads = 0;           // count and survey: -t N; 0 for the CPUs the program may use
  bool progress = false;          // count and survey: progress even when stderr is no terminal
  std::string checkpoint;  // count and survey: the file a run is kept in and resumed from, or none
  std::int64_t stretchRotations = 0;  // count: --stretch R; 0 to choose from the work
  std::int64_t bandOffsets = 0;       // survey: --band K; 0 to choose from the work
};

struct CurvesReading {
  CurvesArguments arguments;
  std::string error;  // one line saying why the command line was refused; empty when it was read
};

// Reads the arguments after the program name with the GNU rules (getopt_long): options anywhere,
// --opt=value or --opt value, unambiguous abbreviations, "--" ending the options. A negative
// number such as -1000 is an operand, not an option.
CurvesReading ReadCurvesArguments(const std::vector<std::string>& args);

std::string_view CurvesHelpText();

}  // namespace wendulix
