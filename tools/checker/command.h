// The checker's command line, parsed without touching any file, so that it
// can be tried with any arguments.
#pragma once

#include <iosfwd>
#include <string>
#include <variant>

#include "tools/checker/checker.h"

namespace tilesmith::checker {

// Exit statuses of tilesmith-check.
enum ExitStatus {
  kValid = 0,         // a piece file that keeps every rule, or a complete filling
  kIncomplete = 1,    // a valid filling that leaves cells of the region not full
  kInvalid = 2,       // a broken or unreadable piece file or solution file
  kBadArguments = 2,  // as in every other program of the project
};

struct CheckOptions {
  std::string pieces = "zdroj.txt";
  std::string solution;  // empty: check the piece file only
  Region region;
  bool quiet = false;
};

// The options, or the exit status when the run ends here: 0 after --help,
// kBadArguments after a message on err. Writes only to out and err.
std::variant<CheckOptions, int> parse_check_command(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err);

}  // namespace tilesmith::checker
