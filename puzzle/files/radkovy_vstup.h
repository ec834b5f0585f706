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

  // What an opening takes. A regular file always; a name given by the user
  // is followed through links. Only where reading a pipe is a promised use
  // does the opening wait for its writer; elsewhere a FIFO, a device or a
  // socket is refused at once, so that no reader hangs on one.
  enum class Druh {
    Soubor,         // a regular file, through links
    VlastniSoubor,  // a regular file of the programs' own: a link at its name is refused
    IRoura,         // also a pipe or a terminal, read as it comes
  };

  // Opens a file for reading. False, with the reason in chyba(), for what
  // druh does not take (a folder, a missing file...).
  bool otevri(const char* cesta, Druh druh = Druh::Soubor);

  // The next line without its line end (a carriage return before it is
  // dropped too). False at the end of the input, or when the input breaks a
  // limit or cannot be read: then chyba() says why, with file:line.
  bool dalsi(std::string& radek);

  // The number of the line dalsi() returned last.
  long cislo_radku() const { return cislo_; }
  // True when the last line returned ended at the end of the input without
  // its line end: a file cut while it was written.
  bool bez_konce_radku() const { return bez_konce_; }
  // Empty after a clean end of the input.
  const std::string& chyba() const { return chyba_; }

 private:
  std::string cesta_;
  std::FILE* f_ = nullptr;
  long cislo_ = 0;
  bool bez_konce_ = false;
  long nejvice_radku_ = kNejviceRadku;
  std::string chyba_;
};

// The first line of a file the reader takes as druh; empty when there is none.
std::string prvni_radek(const char* cesta, RadkovyVstup::Druh druh = RadkovyVstup::Druh::Soubor);

// The whole of a regular file of at most nejvic bytes, opened without
// waiting (a FIFO, a device or a socket is refused) and with vlastni through
// no link. False, with the reason in proc.
bool cely_soubor(const char* cesta, std::string& obsah, std::string& proc, std::size_t nejvic, bool vlastni = false);

// A piece of input as a message may quote it: control characters (a NUL byte
// among them, which would cut a C string short) are written as \xNN, and a
// text longer than nejvice bytes is cut there with "...".
std::string citelne(std::string_view text, std::size_t nejvice = 60);

// What a file of this st_mode is, for a message: "a FIFO", "a socket"...
const char* druh_souboru(unsigned mode);

}  // namespace tilesmith
