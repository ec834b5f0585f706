/*
 * Passes a file to a callback line by line, and turns the text of a line into exactly four
 * integers or a reason for refusal.
 */
#include "tools/checker/input.h"

#include <charconv>
#include <sstream>

#include "puzzle/files/radkovy_vstup.h"

namespace tilesmith::checker {

bool read_input(const std::string& path, const std::function<void(long number, const std::string& text)>& line,
                std::string& why) {
  RadkovyVstup file;
  if (!file.otevri(path.c_str(), RadkovyVstup::Druh::IRoura)) return why = file.chyba(), false;
  for (std::string text; file.dalsi(text);) line(file.cislo_radku(), text);
  // The loop ends both at the end of the file and on a failure; only an empty message means
  // everything was read.
  why = file.chyba();
  return why.empty();
}

std::string at(const std::string& path, long line) { return citelne(path, 4096) + ":" + std::to_string(line) + ": "; }

bool parse_four(const std::string& line, int (&v)[4], std::string& why) {
  std::istringstream words(line);
  std::string t;
  int n = 0;
  while (words >> t) {
    if (n == 4) return why = "more than four numbers", false;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v[n]);
    // The whole word must be digits to count as out of range: 99999999999 does, while 99999999999x
    // is no integer.
    if (ec == std::errc::result_out_of_range && end == t.data() + t.size())
      return why = "'" + citelne(t) + "' is out of range", false;
    if (ec != std::errc() || end != t.data() + t.size()) return why = "'" + citelne(t) + "' is not an integer", false;
    ++n;
  }
  if (n < 4) return why = "fewer than four numbers", false;
  return true;
}

}  // namespace tilesmith::checker
