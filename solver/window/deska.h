// The board as the search stands, drawn as the viewer draws a solution file,
// in a window of its own beside the solver's, whose controls stay where they
// are. It looks at the search's own stack a few times a second and redraws
// only when the stack changed; the search runs on between the looks, which
// are spaced so that drawing takes at most 1% of the time.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "gui/form.h"
#include "puzzle/files/zaznamy.h"
#include "puzzle/state/stav.h"

class QTimer;

namespace tilesmith {

class TDeska : public TForm {
 public:
  explicit TDeska(const Stav& s);
  ~TDeska() override;

  // Draws the stack when it differs from the one drawn.
  void obnov();
  // On threads the searching states are the threads' own: the window shows
  // the stack the run started from, and says so.
  void nastav_vlakna(int vlaken);
  const std::vector<Umisteni>& zobrazene() const { return umisteni_; }
  const std::vector<Bunka>& bunky() const { return bunky_; }
  bool obrysy = false;  // the O key switches the pieces' outlines

  // Looks are at least this far apart, and a hundred times the last
  // redraw's time (a whole board takes milliseconds).
  static constexpr int kMsMeziPohledy = 250;
  static constexpr int kKratPrekresleni = 100;
  int ms_mezi_pohledy() const;

 protected:
  void FormCreate() override;
  void FormDestroy() override;
  bool FormKeyDown(int key) override;

 private:
  void nakresli();
  void nastav_titulek();
  std::array<int, 8> oblast() const;

  const Stav& s_;
  std::vector<Bunka> bunky_;
  std::vector<Umisteni> umisteni_;
  QString chyba_;  // why the piece file could not be read in full
  int vlaken_ = 1;
  std::array<int, 8> oblast_{};  // the region drawn: corners, then the part that must be full
  int bezi_ = 0;                 // whether a run was under way at the drawing
  bool nakresleno_ = false;
  std::unique_ptr<QTimer> casovac_;
};

}  // namespace tilesmith
