// SPDX-License-Identifier: GPL-3.0-or-later
// The team of an MPI job: the first rank hands out stretches, and every rank counts them.
#include <mpi.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "app/command_line/exit_status.h"
#include "app/curves/process_team.h"

namespace wendulix {
namespace {

constexpr int kReportTag = 1;   // a counter's last stretch, and its asking for the next
constexpr int kHandOutTag = 2;  // the next stretch's index, or kNoneLeft
constexpr std::int64_t kNoneLeft = -1;

// What a counter sends the leader; all ranks of a job run the same program on the same kind of
// machine, so it goes as bytes.
struct StretchReport {
  std::int64_t index = kNoneLeft;  // kNoneLeft: nothing counted yet
  std::int64_t primes = 0;
  long double inverseLogSum = 0;
  std::int64_t countedEnd = 0;  // short of the stretch's end when it was stopped
};

// Started by mpirun or srun, not by hand: a program run alone stays out of MPI altogether.
bool StartedByLauncher() {
  for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK"}) {
    if (std::getenv(name) != nullptr) return true;
  }
  return false;
}

// The counts of this rank's stretches, on fewer threads each time its workers run out of
// memory; when even one thread cannot, the job cannot be finished and ends.
CurveCount CountWithinMemory(const CountPlan& plan, std::int64_t index, KeptRoots& kept,
                             WorkControl control) {
  for (;;) {
    try {
      return CountStretch(plan, index, kept, control);
    } catch (const WorkerOutOfMemory&) {
      const unsigned threads = control.threads != 0 ? control.threads : DefaultThreads();
      if (threads <= 1) throw;
      control.threads = threads / 2;
    }
  }
}

// Short of memory for a stretch or band even on one thread: the leader would wait for it for ever,
// so the whole job ends, as it must. Called on the thread that calls MPI.
[[noreturn]] void EndJobShortOfMemory() {
  std::fputs("wendulix-curves: not enough memory for this run\n", stderr);
  MPI_Abort(MPI_COMM_WORLD, kExitOutOfMemory);
  std::abort();  // MPI_Abort does not return
}

// Whoever counts a stretch, a counter or the leader's own; the leader alone shows progress.
// Throws std::bad_alloc when even one thread is short of memory.
class StretchCounter {
 public:
  StretchCounter(const CountPlan& plan, KeptRoots& kept, const WorkControl& control)
      : plan_(plan), control_(control), kept_(kept) {
    control_.progress = nullptr;
  }

  StretchReport Count(std::int64_t index) {
    const CurveCount count = CountWithinMemory(plan_, index, kept_, control_);
    return {index, count.primes, count.inverseLogSum, count.countedEnd};
  }

 private:
  const CountPlan& plan_;
  WorkControl control_;
  KeptRoots& kept_;
};

void Count(const CountPlan& plan, KeptRoots& kept, const WorkControl& control) {
  StretchCounter counter(plan, kept, control);
  StretchReport report;
  for (;;) {
    MPI_Send(&report, sizeof report, MPI_BYTE, 0, kReportTag, MPI_COMM_WORLD);
    std::int64_t index = kNoneLeft;
    MPI_Recv(&index, 1, MPI_INT64_T, 0, kHandOutTag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    if (index == kNoneLeft) return;
    try {
      report = counter.Count(index);
    } catch (const std::bad_alloc&) {
      EndJobShortOfMemory();
    }
  }
}

// The leader counts too, on a thread of its own, so a job of n processes counts on all n; the
// leader's first thread alone calls MPI and hands this counter its stretches as it does the
// others'.
class LeadersCounter {
 public:
  LeadersCounter(const CountPlan& plan, KeptRoots& kept, const WorkControl& control)
      : counter_(plan, kept, control), thread_([this] { Work(); }) {}
  LeadersCounter(const LeadersCounter&) = delete;
  LeadersCounter& operator=(const LeadersCounter&) = delete;
  ~LeadersCounter() {
    Stop();
    thread_.join();
  }

  // What an idle counter last counted (index kNoneLeft the first time); nothing while it
  // counts. Ends the job when the counter was short of memory.
  std::optional<StretchReport> Idle() {
    const std::lock_guard lock(mutex_);
    if (shortOfMemory_) EndJobShortOfMemory();
    if (given_.has_value()) return std::nullopt;
    return counted_;
  }

  // The next stretch, once Idle() gave a report.
  void Give(std::int64_t index) {
    {
      const std::lock_guard lock(mutex_);
      given_ = index;
    }
    changed_.notify_one();
  }

  // Once the stretch it counts, if any, is done.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_one();
  }

 private:
  void Work() {
    for (;;) {
      std::int64_t index = kNoneLeft;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return given_.has_value() || stopped_; });
        if (stopped_) return;
        index = *given_;
      }
      StretchReport report;
      bool counted = true;
      try {
        report = counter_.Count(index);
      } catch (const std::bad_alloc&) {
        counted = false;
      }
      const std::lock_guard lock(mutex_);
      counted_ = report;
      shortOfMemory_ = !counted;
      given_.reset();
    }
  }

  StretchCounter counter_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::int64_t> given_;  // the stretch being counted
  StretchReport counted_;
  bool shortOfMemory_ = false;
  bool stopped_ = false;
  std::thread thread_;  // last: it starts once the rest is ready
};

// Every process keeps the roots of the same primes for its stretches: each finds an equal
// share of them and hands it to the others, one process after another, so the job finds each
// root once instead of once a process, and a process holds no more than one share besides
// what it keeps.
void ShareKeptRoots(const CountPlan& plan, KeptRoots& kept, WorkControl control, int rank,
                    int size) {
  if (KeptRootsBound(plan) == 0) return;
  control.progress = nullptr;
  FindKeptRootsShare(plan, rank, size, kept, control);
  try {
    const std::vector<std::uint32_t> mine = kept.Packed();
    for (int from = 0; from < size; ++from) {
      std::uint64_t words = from == rank ? mine.size() : 0;
      MPI_Bcast(&words, 1, MPI_UINT64_T, from, MPI_COMM_WORLD);
      // A share is at most the budget over the processes: far below 2^31 words.
      const int count = static_cast<int>(words);
      if (from == rank) {
        MPI_Bcast(const_cast<std::uint32_t*>(mine.data()), count, MPI_UINT32_T, from,
                  MPI_COMM_WORLD);
      } else {
        std::vector<std::uint32_t> theirs(words);
        MPI_Bcast(theirs.data(), count, MPI_UINT32_T, from, MPI_COMM_WORLD);
        kept.Unpack(theirs);
      }
    }
  } catch (const std::bad_alloc&) {
    EndJobShortOfMemory();  // the others wait in the hand-over for this process
  }
}

CurveCount Lead(CountLedger& ledger, int size, KeptRoots& kept, const WorkControl& control,
                const std::function<void(const CountLedger&)>& finished) {
  const CountPlan& plan = ledger.Plan();
  const std::int64_t stretches = plan.StretchCount();
  std::vector<bool> handedOut(static_cast<std::size_t>(stretches));
  std::int64_t next = 0;
  std::optional<CurveCount> stoppedPart;  // a stretch a counter was stopped in
  bool stopping = false;
  LeadersCounter own(plan, kept, control);
  bool ownCounting = true;
  for (int counting = size; counting > 0;) {
    // Polled, not waited for, so a signal to the leader is seen while the others count.
    StretchReport report;
    int source = 0;
    std::optional<StretchReport> ownReport = ownCounting ? own.Idle() : std::nullopt;
    if (ownReport) {
      report = *ownReport;
    } else {
      int arrived = 0;
      MPI_Status status;
      MPI_Iprobe(MPI_ANY_SOURCE, kReportTag, MPI_COMM_WORLD, &arrived, &status);
      if (!arrived) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      source = status.MPI_SOURCE;
      MPI_Recv(&report, sizeof report, MPI_BYTE, source, kReportTag, MPI_COMM_WORLD,
               MPI_STATUS_IGNORE);
    }
    if (report.index != kNoneLeft) {
      const RotationRange stretch = plan.Stretch(report.index);
      if (report.countedEnd == stretch.end) {
        ledger.Record(report.index, {report.primes, report.inverseLogSum});
        if (finished) finished(ledger);
        if (control.progress) {
          const CurveCount total = ledger.Total();
          control.progress(static_cast<double>(total.countedEnd - plan.range.first) /
                           static_cast<double>(plan.range.size()));
        }
      } else {
        stoppedPart = CurveCount{stretch, report.primes, report.inverseLogSum, report.countedEnd};
        stopping = true;  // a counter was stopped: the job is being ended
      }
    }
    stopping = stopping || control.Cancelled();
    while (next < stretches && (ledger.Finished(next) || handedOut[next])) ++next;
    std::int64_t index = kNoneLeft;
    if (!stopping && next < stretches) {
      index = next;
      handedOut[next] = true;
    }
    if (ownReport) {
      if (index == kNoneLeft) {
        own.Stop();
        ownCounting = false;
      } else {
        own.Give(index);
      }
    } else {
      MPI_Send(&index, 1, MPI_INT64_T, source, kHandOutTag, MPI_COMM_WORLD);
    }
    if (index == kNoneLeft) --counting;
  }
  return ledger.Total(stoppedPart ? &*stoppedPart : nullptr);
}

// A survey's bands go as a count's stretches do, under tags of their own: the rater's report of
// its last band, then that band's rows, and the leader's answer.
constexpr int kBandReportTag = 3;
constexpr int kBandRowsTag = 4;
constexpr int kBandHandOutTag = 5;

struct BandReport {
  std::int64_t index = kNoneLeft;  // kNoneLeft: nothing rated yet
  std::int64_t rows = 0;           // the rows that follow
  std::int64_t countedOffsets = 0;
  std::int64_t countedEnd = 0;  // short of the rotations' end when it was stopped
  bool probablePrimes = false;
};
static_assert(std::is_trivially_copyable_v<SurveyRow>, "sent as bytes");

// Rows go as a type of their own, so a message counts rows rather than bytes, which could pass
// what an int holds for a large --top.
class RowType {
 public:
  RowType() {
    MPI_Type_contiguous(sizeof(SurveyRow), MPI_BYTE, &type_);
    MPI_Type_commit(&type_);
  }
  ~RowType() { MPI_Type_free(&type_); }
  RowType(const RowType&) = delete;
  RowType& operator=(const RowType&) = delete;

  MPI_Datatype Type() const { return type_; }

 private:
  MPI_Datatype type_ = MPI_DATATYPE_NULL;
};

// A band's rows, on fewer threads each time this rank's workers run out of memory.
BandRows RateBand(const SurveyPlan& plan, std::int64_t index, WorkControl control) {
  for (;;) {
    try {
      return RateSurveyBand(plan, index, control);
    } catch (const WorkerOutOfMemory&) {
      const unsigned threads = control.threads != 0 ? control.threads : DefaultThreads();
      if (threads <= 1) throw;
      control.threads = threads / 2;
    }
  }
}

void RateBands(const SurveyPlan& plan, const WorkControl& control) {
  WorkControl rating = control;
  rating.progress = nullptr;  // the leader alone shows progress
  const RowType row;
  BandReport report;
  std::vector<SurveyRow> rows;
  for (;;) {
    MPI_Send(&report, sizeof report, MPI_BYTE, 0, kBandReportTag, MPI_COMM_WORLD);
    if (!rows.empty()) {
      MPI_Send(rows.data(), static_cast<int>(rows.size()), row.Type(), 0, kBandRowsTag,
               MPI_COMM_WORLD);
    }
    std::int64_t index = kNoneLeft;
    MPI_Recv(&index, 1, MPI_INT64_T, 0, kBandHandOutTag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    if (index == kNoneLeft) return;
    BandRows band;
    try {
      band = RateBand(plan, index, rating);
    } catch (const std::bad_alloc&) {
      EndJobShortOfMemory();
    }
    rows = std::move(band.rows);
    report = {index, static_cast<std::int64_t>(rows.size()), band.countedOffsets, band.countedEnd,
              band.probablePrimes};
  }
}

SurveyResult LeadSurvey(SurveyLedger& ledger, int size, const WorkControl& control,
                        const std::function<void(const SurveyLedger&)>& finished) {
  const SurveyPlan& plan = ledger.Plan();
  const std::int64_t bands = plan.BandCount();
  std::vector<bool> handedOut(static_cast<std::size_t>(bands));
  std::int64_t offsetsDone = 0;
  for (std::int64_t band = 0; band < bands; ++band) {
    if (ledger.Finished(band)) offsetsDone += plan.bands[band].offsets.size();
  }
  std::int64_t next = 0;
  std::map<std::int64_t, BandRows> stoppedParts;  // bands raters were stopped in
  bool stopping = false;
  const RowType row;
  for (int rating = size - 1; rating > 0;) {
    // Polled, not waited for, so a signal to the leader is seen while the others rate.
    int arrived = 0;
    MPI_Status status;
    MPI_Iprobe(MPI_ANY_SOURCE, kBandReportTag, MPI_COMM_WORLD, &arrived, &status);
    if (!arrived) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    BandReport report;
    MPI_Recv(&report, sizeof report, MPI_BYTE, status.MPI_SOURCE, kBandReportTag, MPI_COMM_WORLD,
             MPI_STATUS_IGNORE);
    BandRows rows{std::vector<SurveyRow>(static_cast<std::size_t>(report.rows)),
                  report.countedOffsets, report.countedEnd, report.probablePrimes};
    if (report.rows > 0) {
      MPI_Recv(rows.rows.data(), static_cast<int>(rows.rows.size()), row.Type(), status.MPI_SOURCE,
               kBandRowsTag, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
    }
    if (report.index != kNoneLeft) {
      const OffsetSpan offsets = plan.bands[report.index].offsets;
      if (rows.countedOffsets == offsets.size() && rows.countedEnd == plan.request.rotations.end) {
        ledger.Record(report.index, report.index + 1, rows);
        offsetsDone += offsets.size();
        if (finished) finished(ledger);
        if (control.progress) {
          control.progress(static_cast<double>(offsetsDone) /
                           static_cast<double>(plan.request.Offsets()));
        }
      } else {
        stoppedParts[report.index] = std::move(rows);
        stopping = true;  // a rater was stopped: the job is being ended
      }
    }
    stopping = stopping || control.Cancelled();
    while (next < bands && (ledger.Finished(next) || handedOut[next])) ++next;
    std::int64_t index = kNoneLeft;
    if (!stopping && next < bands) {
      index = next;
      handedOut[next] = true;
    }
    MPI_Send(&index, 1, MPI_INT64_T, status.MPI_SOURCE, kBandHandOutTag, MPI_COMM_WORLD);
    if (index == kNoneLeft) --rating;
  }
  // Only the part of the first unfinished band adds to what the bands before it found.
  const auto part = stoppedParts.find(ledger.NextUnfinished(0));
  return ledger.Total(part != stoppedParts.end() ? &part->second : nullptr);
}

}  // namespace

ProcessTeam::ProcessTeam(int& argc, char**& argv) {
  if (!StartedByLauncher()) return;
  // Only this thread calls MPI; the count's threads never do.
  int provided = 0;
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  started_ = true;
  MPI_Comm_rank(MPI_COMM_WORLD, &rank_);
  MPI_Comm_size(MPI_COMM_WORLD, &size_);
}

ProcessTeam::~ProcessTeam() {
  if (started_) MPI_Finalize();
}

bool ProcessTeam::Agree(bool goAhead) const {
  if (size_ == 1) return goAhead;
  int word = goAhead ? 1 : 0;
  MPI_Bcast(&word, 1, MPI_INT, 0, MPI_COMM_WORLD);
  return word != 0;
}

CurveCount ProcessTeam::ShareCount(CountLedger& ledger, const WorkControl& control,
                                   const std::function<void(const CountLedger&)>& finished) const {
  if (size_ == 1) return CountByStretches(ledger, control, finished);
  KeptRoots kept(KeptRootsBudget(ledger.Plan()));
  ShareKeptRoots(ledger.Plan(), kept, control, rank_, size_);
  if (rank_ == 0) return Lead(ledger, size_, kept, control, finished);
  Count(ledger.Plan(), kept, control);
  return {};
}

SurveyResult ProcessTeam::ShareSurvey(
    SurveyLedger& ledger, const WorkControl& control,
    const std::function<void(const SurveyLedger&)>& finished) const {
  if (size_ == 1) return SurveyByBands(ledger, control, finished);
  if (rank_ == 0) return LeadSurvey(ledger, size_, control, finished);
  RateBands(ledger.Plan(), control);
  return {};
}

}  // namespace wendulix
