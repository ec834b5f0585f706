/*
 * Turns the command line into a Volby that says whether to open the window, draw a picture or end
 * at once. CLI11 writes the values straight into the Volby's fields; nesmysl then looks for
 * arguments that parse well one by one but make no sense together, such as --export with --watch.
 * Help and version texts go to out and end with success, while a parse error or a refused
 * combination goes to err and ends with kChybneArgumenty. When akce is Konec the other fields hold
 * no parsed values, only status counts.
 */
#include "viewer/argumenty.h"

#include "puzzle/files/radkovy_vstup.h"
#include "verze.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>

namespace tileview {

namespace {

constexpr const char* kPopis =
    "Shows a solution of the tiling puzzle: the board's outline and every placed piece in a\n"
    "colour of its own. Without arguments it opens its window, which reads zdroj.txt from the\n"
    "current folder and draws the solution file chosen with its button (tileview SOLUTION opens\n"
    "it on SOLUTION at once); when the chosen\n"
    "file's folder holds a zdroj.txt, that piece file is used instead. In the window the O key\n"
    "switches the pieces' outlines on and off. With --watch it follows a file that a running\n"
    "search rewrites.";

// Printed by --help after the options. The exit statuses listed here are those of kUspech,
// kChybaSouboru and kChybneArgumenty, so a change to the constants must be made here too.
constexpr const char* kPaticka =
    "Without --pieces, --export reads the zdroj.txt beside SOLUTION when there is one, else the\n"
    "one in the current folder, and names the file it used on the standard error stream.\n"
    "Lines that are not four integers separated by single spaces are skipped and reported on\n"
    "the standard error stream.\n"
    "\n"
    "Examples:\n"
    "  tileview demo-run/var_113.txt                  the window on a solution file\n"
    "  tileview --export var_113.png --outlines demo-run/var_113.txt\n"
    "                                                 a picture of it, without a window\n"
    "  tileview --watch run/live.txt                  follow a search run with --live run/live.txt\n"
    "\n"
    "Exit status: 0 success (and --help); 1 a file cannot be read or written, or holds a field\n"
    "that is not an integer, a line over 1024 characters or over 1,000,000 lines; 2 bad\n"
    "arguments. A picture that cannot be written leaves an existing OUT as it was.";

// The lower-case suffix of a file name's last part, without its dot.
std::string pripona(const std::string& nazev) {
  // A dot before the last slash belongs to a folder: "run.d/out" has no suffix, while
  // "run.d/Out.PNG" gives "png". A name that ends in its dot gives an empty suffix as well.
  const std::size_t lomitko = nazev.rfind('/');
  const std::size_t tecka = nazev.rfind('.');
  if (tecka == std::string::npos || (lomitko != std::string::npos && tecka < lomitko)) return {};
  std::string vysledek = nazev.substr(tecka + 1);
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF, and a byte of a non-ASCII name can be negative as a plain char.
  std::transform(vysledek.begin(), vysledek.end(), vysledek.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return vysledek;
}

// Joins the formats for the error message: png and svg become "png, svg".
std::string seznam(const std::vector<std::string>& formaty) {
  std::string text;
  for (const std::string& f : formaty) text += (text.empty() ? "" : ", ") + f;
  return text;
}

// Why the parsed values make no sense together, or nothing.
std::string nesmysl(const CLI::Option& vystup, const CLI::Option& reseni, const CLI::Option& prvky,
                    const CLI::Option& sledovat, const Volby& v, const std::vector<std::string>& formaty) {
  // count() tells an option given with an empty value from one left out; the string in v is empty
  // in both cases. The first test that fails gives the message, so the order decides which problem
  // the user reads about.
  const bool export_ = vystup.count() > 0;
  if (export_ && sledovat.count() > 0) return "--watch opens the window; --export draws without one: choose one";
  // Later code takes an empty field as "not given", so an explicit empty name has to be refused
  // here or it would pass for a missing option.
  if (sledovat.count() > 0 && v.sledovat.empty()) return "--watch needs a file name";
  if (!export_ && reseni.count() > 0 && sledovat.count() > 0)
    return "--watch FILE opens the window on FILE; give no SOLUTION beside it";
  if (!export_ && reseni.count() > 0 && v.reseni.empty()) return "SOLUTION is an empty name";
  if (!export_ && sledovat.count() == 0 && reseni.count() == 0 && prvky.count() > 0)
    return "--pieces works only with a SOLUTION, --export or --watch";
  if (prvky.count() > 0 && v.prvky.empty()) return "--pieces needs a file name";
  // The tests below concern only the picture; the window is done here.
  if (!export_) return {};
  if (v.vystup.empty()) return "--export needs a file name";
  if (reseni.count() == 0) return "--export needs a SOLUTION file";
  if (v.reseni.empty()) return "SOLUTION is an empty name";
  const std::string format = pripona(v.vystup);
  // The suffix must equal an entry of formaty exactly. Since pripona lowers the case, "A.PNG"
  // still matches "png".
  if (std::find(formaty.begin(), formaty.end(), format) == formaty.end())
    return "cannot tell the picture format of '" + tilesmith::citelne(v.vystup, 200) +
           "': use a name ending in .png or .svg" +
           (formaty.empty() ? std::string() : " or another of: " + seznam(formaty));
  // The output name is known not to be empty by now, so a --pieces left out, whose field is empty,
  // cannot match it.
  if (v.vystup == v.reseni || v.vystup == v.prvky)
    return "the picture would overwrite its own input '" + tilesmith::citelne(v.vystup, 200) + "'";
  return {};
}

// Makes main end with status; starting from a fresh Volby drops whatever was parsed before the
// error.
Volby konec(int status) {
  Volby v;
  v.akce = Volby::Akce::Konec;
  v.status = status;
  return v;
}

}  // namespace

Volby Rozeber_argumenty(const std::vector<std::string>& argumenty, std::ostream& out, std::ostream& err,
                        const std::vector<std::string>& formaty) {
  CLI::App cli{kPopis, "tileview"};
  Volby v;
  v.akce = Volby::Akce::Export;
  // Each option is bound to a field of v, which parse fills. The Option pointers stay owned by cli
  // and are kept for their counts, which nesmysl needs.
  CLI::Option* vystup = cli.add_option("--export", v.vystup,
                                       "Draw SOLUTION into the picture file OUT without opening a window; the format "
                                       "follows OUT's suffix (.svg, .png, .bmp, .jpg...)")
                            ->type_name("OUT");
  CLI::Option* reseni =
      cli.add_option("solution", v.reseni,
                     "Solution file to draw, one placement per line: into OUT with --export, else in the window")
          ->type_name("SOLUTION");
  CLI::Option* prvky =
      cli.add_option("--pieces", v.prvky, "Piece file (with SOLUTION or --watch FILE); see below for the default")
          ->type_name("PIECEFILE");
  cli.add_flag("--outlines", v.obrysy,
               "Outline every piece with a line heavier than the cell lines, so that neighbouring pieces "
               "of near colours stay apart (in the window from the start; O switches them)");
  CLI::Option* sledovat =
      cli.add_option("--watch", v.sledovat,
                     "Open the window on FILE and redraw it whenever it changes: the file of a search run with "
                     "--live FILE (on this machine or another that shares the folder), a snapshot, or a work "
                     "unit's checkpoint (WORK/units/NAME.checkpoint, drawn with WORK/zdroj.txt)")
          ->type_name("FILE");
  cli.footer(kPaticka);
  cli.set_version_flag("--version", std::string("tileview ") + TILESMITH_VERZE);

  std::vector<std::string> obracene(argumenty.rbegin(), argumenty.rend());  // CLI11 takes them last first
  // CLI11 reports help and version as exceptions derived from ParseError, so their handlers must
  // come first; otherwise --help would print an error and end with 2.
  try {
    cli.parse(obracene);
  } catch (const CLI::CallForHelp&) {
    out << cli.help();
    return konec(kUspech);
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
    return konec(kUspech);
  } catch (const CLI::ParseError& e) {
    err << "tileview: error: " << tilesmith::citelne(e.what(), 400) << "\nRun with --help for more information.\n";
    return konec(kChybneArgumenty);
  }

  if (const std::string proc = nesmysl(*vystup, *reseni, *prvky, *sledovat, v, formaty); !proc.empty()) {
    err << "tileview: error: " << proc << "\nRun with --help for more information.\n";
    return konec(kChybneArgumenty);
  }
  // Export was preset, so only its absence changes akce: "--export a.png s.txt" stays Export,
  // "s.txt" alone becomes Okno.
  if (vystup->count() == 0) v.akce = Volby::Akce::Okno;
  return v;
}

}  // namespace tileview
