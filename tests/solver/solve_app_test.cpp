// The torikago-solve program as a user runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/golden.h"

namespace {

// The status stays -1 when the program was not started or did not exit normally, so it can match
// neither the 0 nor the 2 that the tests expect.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The arguments go through the shell unquoted, so "6 0" arrives as two arguments and '' as one
// empty argument.
ProgramRun run_solver(const std::string& arguments) {
  const char* build = std::getenv("TORIKAGO_BUILD");
  ProgramRun r;
  if (build == nullptr) {
    ADD_FAILURE() << "TORIKAGO_BUILD is not set";
    return r;
  }
  // The test's name keeps the output files of different tests apart. Runs within one test share
  // the files, which works because each run reads them back before the next one overwrites them.
  const std::string stem = ::testing::TempDir() + "torikago_solve_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string command = std::string(build) + "/apps/torikago-solve " + arguments + " >" +
                              stem + ".out 2>" + stem + ".err";
  const int raw = std::system(command.c_str());
  // What system() returns is a wait status, not the exit code, so the code has to be taken out of
  // it.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(stem + ".out");
  r.err = slurp(stem + ".err");
  return r;
}

// Whether `line` reads "stage S: fewest N, target T, states K, keys DIGITS" with the given
// S, N and T, a count K and exactly N keypad keys.
::testing::AssertionResult well_formed(const std::string& line, int stage, int fewest, int target) {
  const std::string head = "stage " + std::to_string(stage) + ": fewest " + std::to_string(fewest) +
                           ", target " + std::to_string(target) + ", states ";
  const auto fail = [&] { return ::testing::AssertionFailure() << "line \"" << line << "\""; };
  // A search from the end that may only match at position 0 is a prefix test.
  if (line.rfind(head, 0) != 0) return fail();
  std::size_t at = head.size();
  const std::size_t count = line.find_first_not_of("0123456789", at);
  // Refuses a missing count, a count of 0 or with a leading zero, and a line that ends right after
  // its digits.
  if (count == at || line[at] == '0' || count == std::string::npos) return fail();
  const std::string mid = ", keys ";
  if (line.compare(count, mid.size(), mid) != 0) return fail();
  at = count + mid.size();
  const std::string keys = line.substr(at);
  // The keys run to the end of the line, so a trailing blank or carriage return also makes the
  // length wrong.
  if (keys.size() != static_cast<std::size_t>(fewest)) return fail();
  if (keys.find_first_not_of("2468") != std::string::npos) return fail();
  return ::testing::AssertionSuccess();
}

TEST(SolveProgram, PrintsOneLinePerStageAsked) {
  const ProgramRun r = run_solver("6 0");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  std::istringstream out(r.out);
  std::string first, second, extra;
  std::getline(out, first);
  std::getline(out, second);
  EXPECT_TRUE(well_formed(first, 6, 24, 24));
  EXPECT_TRUE(well_formed(second, 0, 16, 16));
  EXPECT_FALSE(std::getline(out, extra)) << "one line too many: " << extra;
  // getline treats a last line with and without its line end alike, so the final newline needs a
  // check of its own.
  EXPECT_EQ(r.out.back(), '\n');
}

TEST(SolveProgram, RefusesBadArguments) {
  struct Case {
    const char* arguments;
    const char* complaint;
  };
  // In "3 7a" a good stage comes before the bad one, and the output must still be empty: nothing
  // may be solved and printed until all arguments have been accepted.
  for (const Case& k :
       {Case{"10", "bad stage"}, Case{"-1", "bad stage"}, Case{"x", "bad stage"},
        Case{"3 7a", "bad stage"}, Case{"''", "bad stage"}, Case{"--threads=0 3", "--threads=N"},
        Case{"--threads= 3", "--threads=N"}, Case{"--threads 3", "--threads=N"},
        Case{"--threads=2x", "--threads=N"}, Case{"--bogus 3", "unknown option \"--bogus\""}}) {
    SCOPED_TRACE(k.arguments);
    const ProgramRun r = run_solver(k.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(k.complaint), std::string::npos) << r.err;
  }
}

TEST(SolveProgram, SameOutputWhateverTheThreads) {
  const ProgramRun one = run_solver("--threads=1 3 9 0");
  // The option stands between two stages here and before them above, so its place must not matter
  // either.
  const ProgramRun four = run_solver("3 --threads=4 9 0");
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(four.status, 0);
  EXPECT_NE(one.out, "");
  EXPECT_EQ(four.out, one.out);
}

// Every stage's line, the count of positions and the keys included, stays what it was when
// the search was first made fast, on any number of threads and on the default: a faster
// search must meet the same positions and trace back the same solve.
TEST(SolveProgram, AllStagesAsEverOnAnyNumberOfThreads) {
  const std::string expected =
      slurp(torikago::testing::golden_path("torikago_solve_all_stages.txt").string());
  ASSERT_NE(expected, "");
  for (const char* threads : {"--threads=1", "--threads=2", "--threads=5", "--threads=15", ""}) {
    SCOPED_TRACE(threads);
    const ProgramRun r = run_solver(threads);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
  }
}

}  // namespace
