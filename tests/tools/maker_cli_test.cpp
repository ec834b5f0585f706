// The maker's command line: help, refused arguments and the files it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

struct Outcome {
  int status;
  std::string output;  // standard output and error together
};

Outcome maker(const std::string& args) {
  const std::string cmd = std::string(TILESMITH_MAKER) + " " + args + " 2>&1";
  std::FILE* p = popen(cmd.c_str(), "r");
  Outcome r{-1, ""};
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(MakerCommand, HelpAndRefusedArguments) {
  const Outcome help = maker("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--grown"), std::string::npos);
  EXPECT_NE(help.output.find("--seed"), std::string::npos);
  for (const char* bad : {"--halves 2", "--restrict", "--grown --first 1", "--region 1 2 3", "--seed x", "--colour"}) {
    const Outcome r = maker(bad);
    EXPECT_EQ(r.status, 2) << bad << ": " << r.output;
  }
}

TEST(MakerCommand, WritesThePuzzleOrSaysWhyNot) {
  testy::DocasnyAdresar dir("maker-cli");
  const Outcome made = maker("--region 12 20 18 30 --seed 4 --quiet");
  EXPECT_EQ(made.status, 0) << made.output;
  EXPECT_NE(made.output.find("10 pieces"), std::string::npos) << made.output;
  EXPECT_TRUE(std::filesystem::exists("zdroj.txt"));
  EXPECT_TRUE(std::filesystem::exists("reseni.txt"));
  EXPECT_FALSE(std::filesystem::exists("zdroj.txt.part"));

  const Outcome grown = maker("--grown --restrict --region 0 14 12 30 --gaps 0 2 2 2 --dir out --pieces p.txt "
                          "--solution s.txt --quiet");
  EXPECT_EQ(grown.status, 3) << "the folder does not exist: " << grown.output;
  std::filesystem::create_directory("out");
  const Outcome again = maker("--grown --restrict --region 0 14 12 30 --gaps 0 2 2 2 --dir out --pieces p.txt "
                          "--solution s.txt --quiet");
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("tilesmith --headless --restrict --region 0 14 12 30 --gaps 0 2 2 2 --first 1 18"),
            std::string::npos)
      << again.output;
  EXPECT_TRUE(std::filesystem::exists("out/p.txt") && std::filesystem::exists("out/s.txt"));

  const Outcome odd = maker("--region 0 0 10 10");
  EXPECT_EQ(odd.status, 1);
  EXPECT_NE(odd.output.find("68 free half-triangle units"), std::string::npos) << odd.output;
}

}  // namespace
}  // namespace tilesmith
