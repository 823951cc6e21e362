// The torikago-solve program as a user runs it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramRun run_solver(const std::string& arguments) {
  const char* build = std::getenv("TORIKAGO_BUILD");
  ProgramRun r;
  if (build == nullptr) {
    ADD_FAILURE() << "TORIKAGO_BUILD is not set";
    return r;
  }
  const std::string stem = ::testing::TempDir() + "torikago_solve_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string command = std::string(build) + "/apps/torikago-solve " + arguments + " >" +
                              stem + ".out 2>" + stem + ".err";
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = slurp(stem + ".out");
  r.err = slurp(stem + ".err");
  return r;
}

TEST(SolveProgram, PrintsOneLinePerStageAsked) {
  const ProgramRun r = run_solver("6 0");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::regex lines(
      "stage 6: fewest 24, target 24, states [1-9][0-9]*, keys [2468]{24}\n"
      "stage 0: fewest 16, target 16, states [1-9][0-9]*, keys [2468]{16}\n");
  EXPECT_TRUE(std::regex_match(r.out, lines)) << r.out;
}

TEST(SolveProgram, RefusesBadStageNumbers) {
  for (const char* bad : {"10", "-1", "x", "3 7a", "''"}) {
    SCOPED_TRACE(bad);
    const ProgramRun r = run_solver(bad);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("bad stage"), std::string::npos) << r.err;
  }
}

}  // namespace
