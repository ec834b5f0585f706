// The maker's command line, parsed and checked without touching any file, so
// that it can be tried with any arguments.
#pragma once

#include <iosfwd>
#include <string>
#include <variant>

#include "tools/maker/maker.h"

namespace tilesmith::maker {

// Exit statuses of tilesmith-maker.
enum ExitStatus {
  kWritten = 0,
  kNoPuzzle = 1,  // no puzzle could be made for the options
  kBadArguments = 2,
  kNotWritten = 3,  // a file could not be written
};

struct MakerCommand {
  MakerOptions options;
  std::string dir = ".", pieces = "zdroj.txt", solution = "reseni.txt";
  bool quiet = false;
  std::string piece_path() const;
  std::string solution_path() const;
};

// The command, or the exit status when the run ends here: 0 after --help,
// kBadArguments after a message on err. Writes only to out and err.
std::variant<MakerCommand, int> parse_maker_command(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err);

// Why options are meaningless (a corner reversed or off the board, gaps that
// leave nothing to fill, a first point off the board or outside the region,
// a share of halves outside 0..1): false, with why in `why`.
bool options_valid(const MakerOptions& o, std::string& why);

// The complete commands, to paste in the folder the maker ran in, that solve
// the puzzle (a cut with the cover engine, a grown one with the search it was
// grown for) and check a solution file of it (by default the known one) over
// the same area, the gaps always given: the programs' defaults differ.
std::string solve_command(const MakerCommand& c);
std::string check_command(const MakerCommand& c, const std::string& solution = {});

}  // namespace tilesmith::maker
