#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tileview {

// Exit statuses of tileview.
inline constexpr int kUspech = 0;
inline constexpr int kChybaSouboru = 1;     // a file cannot be read or written
inline constexpr int kChybneArgumenty = 2;  // the command line makes no sense

// What the command line asks for.
struct Volby {
  enum class Akce {
    Okno,    // open the window
    Export,  // draw reseni into vystup
    Konec,   // end with status at once (help shown, or bad arguments)
  };
  Akce akce = Akce::Okno;
  int status = kUspech;
  std::string vystup;    // --export OUT
  std::string reseni;    // SOLUTION: drawn into vystup, or the window opens on it
  std::string prvky;     // --pieces; empty when not given
  bool obrysy = false;   // --outlines: pieces outlined (the window starts with them)
  std::string sledovat;  // --watch FILE: the window redraws FILE whenever it changes
};

// Parses the arguments that follow the program's name. It only parses: it
// touches no file and starts nothing; the help text goes to out, errors to
// err. formaty lists the picture formats that can be written (lower-case
// name suffixes such as "png").
Volby Rozeber_argumenty(const std::vector<std::string>& argumenty, std::ostream& out, std::ostream& err,
                        const std::vector<std::string>& formaty);

}  // namespace tileview
