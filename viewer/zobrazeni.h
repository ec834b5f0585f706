#pragma once

#include "gui/button.h"
#include "gui/form.h"
#include "gui/opendialog.h"
#include "puzzle/files/zaznamy.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QTimer;

// The viewer's window: one button that picks a solution file and draws it
// over the board's outline. The title names the solution and the piece file
// the picture is drawn from. The O key switches the pieces' outlines. It can
// also watch a file that a running search rewrites and redraw it on change.
class TVysledky : public TForm {
 public:
  TVysledky();
  ~TVysledky() override;

  TButton Button1;
  TOpenDialog OpenDialog1;

  // Every cell of every piece and the placements of the solution chosen
  // last. The window owns both.
  std::vector<tilesmith::Bunka> Seznam_bunek;
  std::vector<tilesmith::Umisteni> Seznam_umisteni;

  // The files the lists come from, as absolute paths (Soubor_reseni is
  // empty before the first choice), and whether a read stopped early and
  // left a list with only the lines before the error.
  QString Soubor_bunek;
  QString Soubor_reseni;
  bool Bunky_neuplne = false;
  bool Umisteni_neuplne = false;

  // Reads Soubor_bunek into Seznam_bunek, which it empties first; false,
  // with why in proc, when the file is refused (the lines before it are kept).
  bool Nacti_prvky(std::string& proc);
  // Replaces Seznam_umisteni by the file chosen in OpenDialog1; false as above.
  bool Nacti_reseni(std::string& proc);
  tilesmith::Natoceny_prvek Napln_prvek(std::int32_t prvek, std::int32_t natoceni) const;
  void Vykresli(std::int32_t x, std::int32_t y, std::int32_t kod, std::int32_t barva);

  void Button1Click();
  // Draws soubor, and again whenever it changes (it is looked at twice a
  // second; a watched file is replaced whole, so it is never read half
  // written). Pieces from prvky, or the piece file that goes with soubor.
  // Errors show in the title, never in a message box: the next change may
  // mend them. Choosing a file with the button ends the watch.
  void Sleduj(const QString& soubor, const QString& prvky = {});
  // One look at the watched file: redraws when it changed; the timer calls it.
  void Zkontroluj_sledovany();
  bool Sleduje() const { return hlidac_ != nullptr; }
  // Draws again what was drawn last (after a change of Obrysy).
  void Prekresli();
  // Set before the window is created, its creation watches this file
  // instead of reading the working folder's piece file first.
  static inline QString Sledovat_od_zacatku, Prvky_od_zacatku;
  // Set before the window is created, its creation reads and draws this
  // solution (with Prvky_od_zacatku, or the piece file that goes with it)
  // as if it had been chosen with the button.
  static inline QString Otevrit_od_zacatku;
  static constexpr int kMsMeziPohledy = 500;

  // Whether pieces are drawn with their outlines; the O key switches it and
  // redraws what was drawn last.
  bool Obrysy = false;
  // Whether the pieces' rectangle fills the window instead of the whole
  // board; the Z key switches it. Without it a window larger than its
  // original size shows the whole picture scaled to fit.
  bool Zoom = false;
  // Places the button at the bottom and fits the picture to the client
  // area (Zoom: the pieces to it); a changed fit redraws when kreslit.
  // Called at every resize and by the Z key.
  void Rozvrhni(bool kreslit = true);

  // At most this many skipped lines are listed in a message; the rest are
  // counted (all of them are on the error stream).
  static constexpr int kNejviceHlaseni = 10;

 protected:
  void FormCreate() override;
  void FormDestroy() override;
  bool FormKeyDown(int key) override;
  void FormResize() override;

 private:
  // Reads the solution just chosen and, when it needs another piece file
  // than the one read, that piece file. Errors are collected, not thrown.
  void nacti_volbu(const QString& dane_prvky = {});
  // Draws the lists just read, unless the read failed; then shows the errors.
  void nakresli_prectene(const QString& po_chybe);
  void nacti(bool (TVysledky::*cteni)(std::string&), bool& neuplne);
  void nastav_titulek();
  // Shows what this handler ran into in one message: the errors, followed
  // by po_chybe, then the skipped lines.
  void ukaz_hlaseni(const QString& po_chybe);

  void nastav_titulek_sledovani();
  void nastav_stav_sledovani();
  std::size_t nakresleno_kusu_ = SIZE_MAX;  // pieces of the watched file drawn last; none yet
  // Draws the lists as they are, fitted first when zoomed (the pieces changed).
  void kresli();
  bool nakresleno_ = false;  // a solution (or the empty board) is on the canvas
  std::unique_ptr<QTimer> hlidac_;
  // What the watched file looked like when it was last read: device, inode,
  // modification time in ns and size; empty while it does not exist.
  std::vector<long long> otisk_;
  QString stav_sledovani_;  // for the title: when drawn, or why not
  std::vector<std::string> chyby_;
  std::vector<std::string> preskocene_;
};

// The application's main window.
extern TVysledky* Vysledky;
