// The solver's window: the search's inputs, the start/stop button and the
// two status labels, and the solver state it holds for the whole run.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>

#include "gui/button.h"
#include "gui/checkbox.h"
#include "gui/edit.h"
#include "gui/form.h"
#include "gui/label.h"
#include "puzzle/files/snimky.h"
#include "puzzle/pieces/hlaseni.h"
#include "puzzle/state/stav.h"
#include "solver/search/hledej.h"
#include "solver/search/prozkoumano.h"
#include "solver/search/zaznam_souboru.h"
#include "solver/search/zbyvajici_cas.h"
#include "solver/units/motor.h"
#include "solver/window/deska.h"

class QObject;

namespace tilesmith {

class TForm1 : public TForm, public SearchHost, public RizeniBehu {
 public:
  TForm1();
  ~TForm1() override;

  // The table's controls, top to bottom.
  TLabel Label6, Label7;
  TLabel Label8;
  TEdit Edit4;
  TLabel Label9;
  TEdit Edit5;
  TLabel Label10;
  TEdit Edit2;
  TLabel Label11;
  TEdit Edit3;
  TLabel Label16;
  TEdit Edit8, Edit9, Edit6, Edit7;
  TLabel Label12;
  TCheckBox CheckBox1;
  TLabel Label13;
  TEdit Edit10;
  TLabel Label14;
  TEdit Edit11;
  TLabel Label2, Label3, Label4, Label5, Label1;
  TEdit Edit1;
  TButton Button1;

  // Starts the search when idle, stops it when it runs.
  void Button1Click();

  Stav& stav() { return stav_; }
  const Stav& stav() const { return stav_; }
  // What loading the puzzle data reported.
  const Hlaseni& hlaseni() const { return hlaseni_; }
  // True while the search loop runs, also after a stop click until the
  // iteration under way has ended.
  bool hleda() const { return hleda_; }
  // Above 1 the search runs split over this many threads (the command line's
  // --threads); its labels show the combined count.
  void nastav_vlakna(int vlaken) { vlaken_ = vlaken; }
  // How often the one search writes a snapshot, and how many of its newest
  // each run keeps (the command line's --snapshot-every, --keep-snapshots).
  void nastav_snimky(const VolbySnimku& snimky) { volby_snimku_ = snimky; }

  // Pending window events are handled at most once per interval, and the
  // clock is read only every so many iterations: it costs more than the
  // pump's own bookkeeping on a fast search. The labels are redrawn with new
  // texts at most once per the second interval: a redraw costs as much as
  // dozens of iterations, and nobody reads two hundred numbers a second.
  void nastav_pumpu(int kroku_mezi_hodinami, int ms_udalosti, int ms_popisku);

  // SearchHost: the search reads the fields and reports through the labels,
  // in the window's words.
  Vstupy read_inputs() override;
  void show_started() override;
  void show_iterations(int64_t pocet_kroku) override;
  void show_degree(int stupen) override;
  void show_end(Konec konec) override;
  void process_messages() override;
  void show_explored(double celkem) override { prozkoumano_vlaken_ = celkem; }
  // RizeniBehu: asked every so many iterations (nastav_pumpu), on threads
  // at every call; the stop button ends the run.
  bool pokracovat(const Motor& motor) override;
  // Counts every region filling stored in the title, and removes this run's
  // snapshots beyond those to keep.
  void file_saved(const char* name, bool written) override;
  // What the last run stored, and what it could not.
  const ZaznamSouboru& soubory() const { return soubory_; }
  // Opens (or brings back) the window with the board as the search stands;
  // F2 in this window or --board on the command line.
  void ukaz_desku();
  TDeska* deska() { return deska_.get(); }

 protected:
  void FormCreate() override;
  bool FormKeyDown(int key) override;

 private:
  friend class HlidacZavreni;

  bool pri_zavirani();  // false: the window must stay open for now
  // The pump once its iterations are counted: events, labels and the title when their time has come.
  void obsluz_udalosti();
  // Builds the board, the pieces and their indexes from the piece file; false
  // when the file cannot be read.
  bool nacti_hadanku();
  void ukaz_titulek();
  void ukaz_nezapsane();
  void ukaz_popisky();
  void ukaz_prozkoumano(double sekund);
  void ukaz_hlaseni();

  // Label texts of the search, shown when the window next handles events:
  // setting a label's text costs far more than an iteration.
  struct Text {
    char znaky[32] = {};
    bool novy = false;
    void nastav(const char* text);
  };

  // All zero until FormCreate fills it. About 700 KB: a form is only ever
  // made on the heap (TForm::Create).
  Stav stav_{};
  Hlaseni hlaseni_;
  ZaznamSouboru soubory_;
  VolbySnimku volby_snimku_;
  PosledniSnimky snimky_;
  Text text_stavu_, text_stupne_;
  bool hleda_ = false;
  int vlaken_ = 1;
  bool zavrit_po_hledani_ = false;
  int kroku_mezi_hodinami_ = 32;
  int kroku_bez_hodin_ = 0;
  int ms_udalosti_ = 5;
  int ms_popisku_ = 40;
  QElapsedTimer hodiny_;  // since the start of the run
  qint64 pumpa_ms_ = 0, popisky_ms_ = 0, titulek_ms_ = 0;
  ZnameSloty sloty_;               // the loop's slots, for the explored fraction
  QString prozkoumano_;            // " - explored ..." once the search has run a second
  QString konec_;                  // " - stopped ...; the stack is in ..." after a stop
  UstalenyOdhad tempo_;            // the time left at the pace of the explored fraction, once settled
  double prozkoumano_vlaken_ = 0;  // on threads: the share explored at least
  std::unique_ptr<QObject> hlidac_;
  FormPtr<TDeska> deska_;
};

// The program's one solver window.
extern TForm1* Form1;

}  // namespace tilesmith
