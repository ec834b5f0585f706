// Reading an input file once, line by line, within fixed limits: a file that
// is a folder or no readable stream is refused at opening, and a line too long
// or a file of too many lines ends the reading with a message naming file and
// line, instead of growing memory or running for ever on endless input.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tilesmith {

class RadkovyVstup {
 public:
  // Far above any line of a piece or solution file (four numbers).
  static constexpr std::size_t kNejdelsiRadek = 1024;
  // Far above the 209 x 77 cells a piece file can hold.
  static constexpr long kNejviceRadku = 1'000'000;

  RadkovyVstup() = default;
  // A reader of files that may be longer (a split search's plan).
  explicit RadkovyVstup(long nejvice_radku) : nejvice_radku_(nejvice_radku) {}
  ~RadkovyVstup();
  RadkovyVstup(const RadkovyVstup&) = delete;
  RadkovyVstup& operator=(const RadkovyVstup&) = delete;

  // Opens a regular file, a pipe or a terminal for reading. False, with the
  // reason in chyba(), for anything else (a folder, a missing file...).
  bool otevri(const char* cesta);

  // The next line without its line end (a carriage return before it is
  // dropped too). False at the end of the input, or when the input breaks a
  // limit or cannot be read: then chyba() says why, with file:line.
  bool dalsi(std::string& radek);

  // The number of the line dalsi() returned last.
  long cislo_radku() const { return cislo_; }
  // Empty after a clean end of the input.
  const std::string& chyba() const { return chyba_; }

 private:
  std::string cesta_;
  std::FILE* f_ = nullptr;
  long cislo_ = 0;
  long nejvice_radku_ = kNejviceRadku;
  std::string chyba_;
};

// A piece of input as a message may quote it: control characters (a NUL byte
// among them, which would cut a C string short) are written as \xNN, and a
// text longer than nejvice bytes is cut there with "...".
std::string citelne(std::string_view text, std::size_t nejvice = 60);

}  // namespace tilesmith
