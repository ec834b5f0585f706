#pragma once

#include "puzzle/files/zaznamy.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tilesmith {

// What one line of a piece or solution file holds.
struct Radek {
  enum class Druh {
    Platny,      // four integers separated by single spaces
    Chybny,      // not of that form: skipped
    Neni_cislo,  // of that form, but a field is not a 32-bit integer
  };
  Druh druh = Druh::Chybny;
  std::array<std::int32_t, 4> hodnoty{};
  std::string duvod;  // why the line is not valid
  std::string pole;   // the field that is not an integer
};

// Splits a line into its four fields: a counter starting at 1 moves on at
// each single space, and every field must be non-empty. One carriage return
// at the end (a line written on a system with two-character line ends) is
// not part of the line.
Radek Rozloz_radek(std::string_view radek);

// Told about every line that was skipped, with file name and line number.
using KamHlasit = std::function<void(const std::string& zprava)>;

// Writes each message as a line on the standard error stream.
void Hlas_na_stderr(const std::string& zprava);

// Reads a file (a regular file, a pipe or a terminal, opened once) line by
// line and hands the values of every valid line to pridej, in file order.
// Malformed lines are reported and skipped. A field that is not an integer,
// a line over 1024 characters, more than 1,000,000 lines, and a file that
// cannot be opened or read or is no such file (a folder) end the reading:
// false, with the reason naming file and line in proc (quoting the file's
// contents with control characters escaped); the lines before it have been
// handed on by then.
bool Nacti_radky(const std::string& soubor, const std::function<void(const std::array<std::int32_t, 4>&)>& pridej,
                 std::string& proc, const KamHlasit& hlaseni = Hlas_na_stderr);

// Appends one Bunka per valid line of a piece file.
bool Nacti_bunky(const std::string& soubor, std::vector<Bunka>& seznam, std::string& proc,
                 const KamHlasit& hlaseni = Hlas_na_stderr);

// Empties the list, then appends one Umisteni per valid line of a solution
// file.
bool Nacti_umisteni(const std::string& soubor, std::vector<Umisteni>& seznam, std::string& proc,
                    const KamHlasit& hlaseni = Hlas_na_stderr);

}  // namespace tilesmith
