/*
 * Runs the puzzle search from a window: lays out the controls, checks the inputs and the start
 * file, and drives an engine from inside the button's click handler. The engine calls back into
 * the form, which stores new label texts, refreshes labels and title at set intervals and
 * processes pending events, so a second click or a close request arrives nested inside the running
 * call. Such a nested call only sets stav_.bezi to 0; the outer call then unwinds, reports files
 * that could not be written and carries out a postponed close. hleda_ tells whether that outer
 * call is still on the stack.
 */
#include "solver/window/Unit1.h"

#include "puzzle/board/overeni.h"

#include <QCloseEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "gui/application.h"
#include "puzzle/board/matice.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/motor_hledani.h"
#include "solver/units/vlakna.h"
#include "solver/window/cislo.h"

namespace tilesmith {

TForm1* Form1 = nullptr;

namespace {

// An input off the board, named by its field: "Edit4 (region start X) is 99; ...".
QString pole_mimo(const VstupMimo& m) {
  // Indexed by the numeric value of m.vstup, so the order here must follow that enumeration: value
  // 2 yields the Edit2 text.
  static constexpr const char* kPole[] = {"Edit4 (region start X)", "Edit5 (region start Y)", "Edit2 (region end X)",
                                          "Edit3 (region end Y)",   "Edit8 (gap at start X)", "Edit9 (gap at start Y)",
                                          "Edit6 (gap at end X)",   "Edit7 (gap at end Y)",   "Edit10 (first point X)",
                                          "Edit11 (first point Y)"};
  return QString("%1 is %2; it must lie in %3..%4")
      .arg(kPole[static_cast<int>(m.vstup)])
      .arg(m.hodnota)
      .arg(m.od)
      .arg(m.po);
}

// The form's own face is missing on Linux; this one has every Czech letter
// and is installed wherever Qt is.
const char* const kPismo = "DejaVu Sans Condensed";
constexpr int kPismoBezne = 11;  // pixels
constexpr int kPismoStredni = 16;
constexpr int kPismoVelke = 19;

const char* const kTitulek = "Tessaris";
const char* const kSpustit = "Pust se do toho";
const char* const kZastavit = "Zastav to";

// Load messages beyond this many are left to the error stream.
constexpr int kNejviceHlaseni = 20;

int32_t hodnota(const TEdit& pole) { return cti_cislo(pole.Text().toStdString()); }

}  // namespace

// Holds a close request back while the search runs: the loop must end and
// store its stack first.
class HlidacZavreni : public QObject {
 public:
  explicit HlidacZavreni(TForm1& form) : form_(form) {}

 protected:
  // pri_zavirani has side effects, so it is asked for close events only, which the order of the &&
  // ensures. Returning true keeps a refused event from reaching the widget; ignore() tells Qt that
  // the close was not accepted.
  bool eventFilter(QObject* cil, QEvent* udalost) override {
    if (udalost->type() == QEvent::Close && !form_.pri_zavirani()) {
      udalost->ignore();
      return true;
    }
    return QObject::eventFilter(cil, udalost);
  }

 private:
  TForm1& form_;
};

TForm1::TForm1()
    : Label6(*this),
      Label7(*this),
      Label8(*this),
      Edit4(*this),
      Label9(*this),
      Edit5(*this),
      Label10(*this),
      Edit2(*this),
      Label11(*this),
      Edit3(*this),
      Label16(*this),
      Edit8(*this),
      Edit9(*this),
      Edit6(*this),
      Edit7(*this),
      Label12(*this),
      CheckBox1(*this),
      Label13(*this),
      Edit10(*this),
      Label14(*this),
      Edit11(*this),
      Label2(*this),
      Label3(*this),
      Label4(*this),
      Label5(*this),
      Label1(*this),
      Edit1(*this),
      Button1(*this) {
  SetCaption(kTitulek);
  SetBorderStyle(TBorderStyle::Single);
  SetClientSize(327, 336);
  SetPosition(234, 113);
  SetFont(kPismo, kPismoBezne);

  // Sets a font height only where it differs from kPismoBezne, which the form's own font already
  // has.
  auto popisek = [](TLabel& l, int left, int top, int width, int height, const char* text, int pismo) {
    if (pismo != kPismoBezne) l.SetFontHeight(pismo);
    l.SetBounds(left, top, width, height);
    l.SetCaption(QString::fromUtf8(text));
  };
  // The last argument is the place in the tab order, which does not follow the order of the calls:
  // the button has 0, the file name 1, and Edit2 comes before Edit4.
  auto pole = [](TEdit& e, int left, int top, int width, int height, const char* text, int tab) {
    e.SetBounds(left, top, width, height);
    e.SetText(QString::fromUtf8(text));
    e.SetTabOrder(tab);
  };
  popisek(Label6, 34, 16, 108, 13, "Počáteční souřednice ", kPismoBezne);
  popisek(Label7, 186, 16, 102, 13, "Koncové souřednice ", kPismoBezne);
  popisek(Label8, 26, 40, 11, 20, "X", kPismoStredni);
  pole(Edit4, 42, 40, 33, 21, "0", 4);
  popisek(Label9, 98, 40, 10, 20, "Y", kPismoStredni);
  pole(Edit5, 114, 40, 33, 21, "0", 5);
  popisek(Label10, 178, 40, 11, 20, "X", kPismoStredni);
  pole(Edit2, 194, 40, 33, 21, "20", 2);
  popisek(Label11, 250, 40, 10, 20, "Y", kPismoStredni);
  pole(Edit3, 266, 40, 33, 21, "40", 3);
  popisek(Label16, 34, 72, 81, 13, "Distanční mezery", kPismoBezne);
  pole(Edit8, 42, 96, 33, 21, "0", 8);
  pole(Edit9, 114, 96, 33, 21, "0", 9);
  pole(Edit6, 194, 96, 33, 21, "3", 6);
  pole(Edit7, 266, 96, 33, 21, "5", 7);
  popisek(Label12, 34, 136, 127, 13, "Souřadnice prvního bodu :", kPismoBezne);
  CheckBox1.SetBounds(208, 136, 97, 17);
  CheckBox1.SetCaption(QString::fromUtf8("Použít omezení"));
  CheckBox1.SetChecked(false);
  CheckBox1.SetTabOrder(12);
  // The caption comes out a few pixels wider than the box in this face; the
  // box grows to the right, where nothing else lies.
  CheckBox1.SetWidth(std::max(CheckBox1.Width(), CheckBox1.Widget()->sizeHint().width()));
  popisek(Label13, 26, 160, 11, 20, "X", kPismoStredni);
  pole(Edit10, 42, 160, 33, 21, "1", 10);
  popisek(Label14, 98, 160, 10, 20, "Y", kPismoStredni);
  pole(Edit11, 114, 160, 33, 21, "18", 11);
  popisek(Label2, 25, 199, 69, 13, "Stav výpočtu :", kPismoBezne);
  popisek(Label3, 105, 191, 68, 24, "Nezačal", kPismoVelke);
  popisek(Label4, 26, 231, 88, 13, "Dosažený stupeň :", kPismoBezne);
  popisek(Label5, 161, 223, 10, 24, "0", kPismoVelke);
  popisek(Label1, 10, 271, 151, 13, "Soubor z něhož se bude načítat", kPismoBezne);
  pole(Edit1, 173, 263, 145, 21, "", 1);
  Button1.SetBounds(7, 295, 313, 33);
  Button1.SetCaption(kSpustit);
  Button1.SetTabOrder(0);
  Button1.OnClick = [this] { Button1Click(); };

  // The filter sits on the client widget and refers back to this form, so the destructor takes it
  // off again.
  hlidac_ = std::make_unique<HlidacZavreni>(*this);
  ClientWidget()->installEventFilter(hlidac_.get());
}

TForm1::~TForm1() {
  if (QWidget* w = ClientWidget()) w->removeEventFilter(hlidac_.get());
}

void TForm1::FormCreate() {
  nacti_hadanku();
  // Shown once the window is up, over it.
  if (!hlaseni_.zpravy.empty()) QTimer::singleShot(0, ClientWidget(), [this] { ukaz_hlaseni(); });
}

bool TForm1::FormKeyDown(int key) {
  // True means the key was consumed; keys other than F2 are left to the caller.
  if (key != Qt::Key_F2) return false;
  ukaz_desku();
  return true;
}

void TForm1::ukaz_desku() {
  // The board window is created at the first F2 and reused afterwards. It is built on the form's
  // own stav_, so the thread count and the picture are refreshed at each opening.
  if (!deska_) deska_ = TForm::Create<TDeska>(stav_);
  deska_->nastav_vlakna(vlaken_);
  deska_->obnov();
  deska_->Show();
}

bool TForm1::nacti_hadanku() {
  // Starts from an empty record, so that a second attempt from Button1Click does not repeat the
  // messages of the first.
  hlaseni_ = Hlaseni{};
  tilesmith::nacti_hadanku(stav_, kSouborPrvku, &hlaseni_);
  // Only a missing file counts as failure; other load messages may be present although this
  // returns true.
  return !hlaseni_.soubor_chybi;
}

// Serves as both start and stop. A start stays in this function until the search ends, so the stop
// click comes in as a nested call through obsluz_udalosti, clears bezi and returns; the loop below
// it sees the flag at its next check.
void TForm1::Button1Click() {
  if (stav_.bezi == 1) {
    Button1.SetCaption(kSpustit);
    stav_.bezi = 0;
    return;
  }
  // A start clicked in the same batch as the stop before it: the loop of that
  // stop is still finishing its iteration below us.
  if (hleda_) return;
  if (const std::optional<VstupMimo> m = vstup_mimo(read_inputs())) {
    TApplication::ShowError(pole_mimo(*m));
    return;
  }

  // A start that cannot read its inputs is refused before anything runs: its
  // end would overwrite tuton.txt, which may be the work the user meant.
  if (hlaseni_.soubor_chybi && !nacti_hadanku()) {
    TApplication::ShowError(QString::fromStdString("Nemohu otevrit zdrojovy soubor: '" + std::string(kSouborPrvku) +
                                                   "'\n" + hlaseni_.zpravy.back() + "\nThe search was not started."));
    return;
  }
  // The name selects one of three starts: empty loads nothing, a checkpoint is read into zaloha,
  // and any other file is loaded into stav_ as an earlier solution.
  const QString jmeno = Edit1.Text();
  std::string proc;
  std::optional<Zaloha> zaloha;
  if (!jmeno.isEmpty() && je_zaloha(QFile::encodeName(jmeno).toStdString())) {
    if (!nacti_zalohu(QFile::encodeName(jmeno).toStdString(), zaloha.emplace(), proc)) {
      TApplication::ShowError(QString::fromStdString(proc) + "\nThe search was not started.");
      return;
    }
  } else if (!jmeno.isEmpty() && !nacti_reseni(stav_, QFile::encodeName(jmeno).constData(), &proc)) {
    TApplication::ShowError(QString("Predesle reseni nelze nacist ('%1')\n").arg(jmeno) + QString::fromStdString(proc) +
                            "\nThe search was not started.");
    return;
  }

  // The refusals above return before this point, so they leave the caption and bezi as they were.
  // What follows clears the records of the previous run.
  Button1.SetCaption(kZastavit);
  stav_.bezi = 1;
  soubory_ = ZaznamSouboru{};
  snimky_ = PosledniSnimky(volby_snimku_.ponechat);
  prozkoumano_.clear();
  konec_.clear();
  tempo_ = UstalenyOdhad{};
  prozkoumano_vlaken_ = 0;
  titulek_ms_ = 0;
  ukaz_titulek();

  // Ties the running state to a scope, so the form is put back to idle however the block is left.
  struct Beh {
    TForm1& f;
    explicit Beh(TForm1& form) : f(form) {
      f.hleda_ = true;
      f.kroku_bez_hodin_ = 0;
      f.hodiny_.start();
      f.pumpa_ms_ = f.popisky_ms_ = 0;
    }
    // Labels are redrawn at intervals, so the last texts may still be waiting; they are shown
    // here. Clearing bezi makes the next click a start instead of a stop.
    ~Beh() {
      f.hleda_ = false;
      f.stav_.bezi = 0;
      f.ukaz_popisky();
      f.Button1.SetCaption(kSpustit);
    }
  };
  {
    // This scope has to close before the code after it: pri_zavirani refuses a close while hleda_
    // is set, so the postponed Close() below would only be postponed again.
    Beh beh(*this);
    if (vlaken_ > 1 || zaloha) {
      VolbyVlaken volby;
      volby.vlaken = vlaken_;
      // A checkpoint takes this branch even with one thread, since only this engine is handed one.
      MotorHledani motor(stav_, *this, volby, zaloha ? &*zaloha : nullptr);
      if (vlaken_ <= 1) motor.ptat_se_kazdych(kroku_mezi_hodinami_);  // a checkpoint on one thread
      if (motor.bez(*this, proc) == KonecMotoru::Chyba) TApplication::ShowError(QString::fromStdString(proc));
      const VysledekVlaken& r = motor.vlakna();
      if (r.zaloha_zapsana) {
        // Must be set before beh goes out of scope, because its destructor draws the label.
        text_stavu_.nastav(("Zastaveno; " + volby.zaloha).c_str());
        konec_ = QString(" - stopped; the work is in %1 (put its name below to go on)")
                     .arg(QString::fromStdString(volby.zaloha));
      }
    } else {
      SearchOptions jak;
      jak.snapshot_period = volby_snimku_.kazdych;
      jak.posun_snimku = nejvyssi_snimek();
      jak.big_na_disku = zbytek_na_disku(stav_, read_inputs(), kNejlepsiReseni);
      // The same slots are read by ukaz_prozkoumano to work out the explored share.
      jak.sloty = &sloty_;
      MotorHledani motor(stav_, *this, jak, jmeno.isEmpty() ? ZacatekBehu::OdZacatku : ZacatekBehu::ZeZasobniku);
      motor.ptat_se_kazdych(kroku_mezi_hodinami_);
      motor.bez(*this, proc);
      // For a stopped run the title says where the stack went: the usual file if it was written,
      // else the replacement file, else the standard output when there is no replacement either.
      if (jak_skoncilo(stav_) == Konec::Zastaveno) {
        const ZaznamSouboru::Nezapsany* n = soubory_.nezapsany_konec();
        const std::string kde = !n                   ? std::string("in ") + kVychoziReseni
                                : n->nahrada.empty() ? "on the standard output"
                                                     : "in " + n->nahrada;
        konec_ = QString(" - stopped after %1 iterations; the stack is %2 (Start goes on from it)")
                     .arg(static_cast<qlonglong>(stav_.pocet_kroku))
                     .arg(QString::fromStdString(kde));
      }
    }
  }
  ukaz_titulek();
  if (deska_) deska_->obnov();
  if (!soubory_.vse_zapsano()) ukaz_nezapsane();
  if (zavrit_po_hledani_) {
    // Cleared first, so the request is used up once; hleda_ is false by now and the close goes
    // through.
    zavrit_po_hledani_ = false;
    Close();
  }
}

void TForm1::nastav_pumpu(int kroku_mezi_hodinami, int ms_udalosti, int ms_popisku) {
  // At least one iteration per check; an interval of 0 ms is allowed and means the work is done at
  // each check.
  kroku_mezi_hodinami_ = std::max(kroku_mezi_hodinami, 1);
  ms_udalosti_ = std::max(ms_udalosti, 0);
  ms_popisku_ = std::max(ms_popisku, 0);
}

Vstupy TForm1::read_inputs() {
  Vstupy v;
  v.omezeni = CheckBox1.Checked() ? 1 : 0;
  v.zacatek_x = hodnota(Edit4);
  v.zacatek_y = hodnota(Edit5);
  v.konec_x = hodnota(Edit2);
  v.konec_y = hodnota(Edit3);
  v.mezera_zacatek_x = hodnota(Edit8);
  v.mezera_zacatek_y = hodnota(Edit9);
  v.mezera_konec_x = hodnota(Edit6);
  v.mezera_konec_y = hodnota(Edit7);
  v.prvni_bod_x = hodnota(Edit10);
  v.prvni_bod_y = hodnota(Edit11);
  return v;
}

// Only buffers the text and marks it new; ukaz_popisky draws it later. At most sizeof znaky - 1
// bytes are copied, so the last byte is not written here and has to stay zero as the terminator.
void TForm1::Text::nastav(const char* text) {
  std::strncpy(znaky, text, sizeof znaky - 1);
  novy = true;
}

void TForm1::show_started() { text_stavu_.nastav("Uz to zacalo !!!!"); }

void TForm1::show_iterations(int64_t pocet_kroku) {
  // The longest int64_t takes 20 characters with its sign, 21 with the terminator, so 32 is
  // enough.
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(pocet_kroku));
  text_stavu_.nastav(text);
}

void TForm1::show_degree(int stupen) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", stupen);
  text_stupne_.nastav(text);
}

void TForm1::show_end(Konec konec) {
  text_stavu_.nastav(konec == Konec::Hotovo ? "Tak a je to tam !!!" : "Tak a je to v prdeli !!!");
}

// Driven through the engines' interface the pump's count of iterations is
// the run's (MotorHledani::ptat_se_kazdych): the driver reads the clock.
bool TForm1::pokracovat(const Motor&) {
  // Events come first, so a stop clicked in this very pass is already seen by the return below.
  obsluz_udalosti();
  return stav_.bezi != 0;
}

void TForm1::process_messages() {
  // On threads the search calls in a few times a second, not every iteration.
  if (vlaken_ <= 1 && ++kroku_bez_hodin_ < kroku_mezi_hodinami_) return;
  // With kroku_mezi_hodinami_ at 1000, 999 calls return above without reading the clock and the
  // 1000th gets here.
  kroku_bez_hodin_ = 0;
  obsluz_udalosti();
}

void TForm1::obsluz_udalosti() {
  const qint64 ted = hodiny_.elapsed();
  // Times are milliseconds since the run began. This limit comes first, so labels and title cannot
  // refresh more often than events are processed, however short their own interval.
  if (ted - pumpa_ms_ < ms_udalosti_) return;
  pumpa_ms_ = ted;
  if (ted - popisky_ms_ >= ms_popisku_) {
    popisky_ms_ = ted;
    ukaz_popisky();
  }
  // titulek_ms_ starts at 0, so the first figures appear after a full second and then at most once
  // a second.
  if (ted - titulek_ms_ >= 1000) {
    titulek_ms_ = ted;
    ukaz_prozkoumano(ted / 1000.0);
    ukaz_titulek();
  }
  // Comes last because it can re-enter the form through a click or a close; the time stamps are
  // already updated, and the new captions can be painted in this pass.
  TApplication::ProcessMessages(true);
}

// How far the search has got and what is left, in the terminal's terms; the
// time left only once it has settled. On threads no one stack tells the
// first piece's share, and the share of all is a lower bound.
void TForm1::ukaz_prozkoumano(double sekund) {
  double celkem = prozkoumano_vlaken_;
  if (vlaken_ <= 1) {
    const Prozkoumano p = prozkoumano(stav_, &sloty_);
    celkem = p.celkem;
    // Fills %1 and leaves %2 for the shared arg() call below. QString::arg replaces the
    // lowest-numbered marker left, so that call also works for the threaded text, which has only
    // %2.
    prozkoumano_ = QString(" - explored %1% of this first piece, %2% of all").arg(100 * p.prvni_kus, 0, 'g', 3);
  } else {
    prozkoumano_ = QString(" - explored at least %2% of all");
  }
  prozkoumano_ = prozkoumano_.arg(100 * celkem, 0, 'g', 3);
  // A share of 0.25 reads "25% of all, 75% left". A negative estimate from tempo_ means that no
  // time can be given yet.
  prozkoumano_ += QString(", %1% left").arg(100 * (1 - celkem), 0, 'g', 3);
  if (const double zbyva = tempo_.zbyva(sekund, celkem); zbyva >= 0)
    prozkoumano_ += QString(", about %1 left").arg(QString::fromStdString(doba(zbyva)));
  else
    prozkoumano_ += ", time left not settled yet";
}

void TForm1::ukaz_popisky() {
  // Only texts set since the last call are redrawn.
  if (text_stavu_.novy) Label3.SetCaption(QString::fromUtf8(text_stavu_.znaky));
  if (text_stupne_.novy) Label5.SetCaption(QString::fromUtf8(text_stupne_.znaky));
  text_stavu_.novy = text_stupne_.novy = false;
}

void TForm1::ukaz_hlaseni() {
  QStringList radky;
  const int pocet = static_cast<int>(hlaseni_.zpravy.size());
  // With 25 messages the box lists the first 20 and adds a line saying 5 more.
  for (int i = 0; i < pocet && i < kNejviceHlaseni; ++i) radky << QString::fromStdString(hlaseni_.zpravy[i]);
  if (pocet > kNejviceHlaseni) radky << QString("... (%1 more on the error stream)").arg(pocet - kNejviceHlaseni);
  TApplication::ShowError(radky.join('\n'));
}

// The title shows the count: the window's controls keep their places.
void TForm1::file_saved(const char* name, bool written) {
  // Failures are recorded too, before the early return: ukaz_nezapsane lists them once the run is
  // over.
  soubory_.uloz(stav_, name, written);
  if (!written) return;
  // The name's prefix decides: a stored filling changes the count in the title, while a snapshot
  // is passed to snimky_, which removes an older one and returns false if that failed.
  if (std::strncmp(name, "var_", 4) == 0) {
    ukaz_titulek();
  } else if (std::strncmp(name, "res_", 4) == 0 && !snimky_.zapsan(name)) {
    std::fprintf(stderr, "tilesmith: the older snapshot %s could not be removed: %s\n", snimky_.odstraneny(),
                 std::strerror(snimky_.chyba()));
  }
}

// The title carries what the controls have no room for: the fillings stored
// and, after the search's first second, the explored fraction.
void TForm1::ukaz_titulek() {
  QString titulek = kTitulek;
  if (const auto n = static_cast<qulonglong>(soubory_.vyplne().size()))
    titulek += QString(" - %1 region filling%2 stored").arg(n).arg(n == 1 ? "" : "s");
  // Both additions are empty at the start of a run; konec_ is filled only when a run was stopped.
  SetCaption(titulek + prozkoumano_ + konec_);
}

void TForm1::ukaz_nezapsane() {
  // One line per unwritten file: with its replacement if there is one, with a note about the
  // standard output if je_nalez accepts the name, otherwise just the reason.
  QStringList radky;
  for (const ZaznamSouboru::Nezapsany& n : soubory_.nezapsane())
    radky << QString::fromStdString(
        "Nemohu zapsat vysledny soubor: '" + n.jmeno + "' (" + n.proc + ")" +
        (n.nahrada.empty() ? std::string(je_nalez(n.jmeno.c_str()) ? "; its stack is on the standard output" : "")
                           : "; its stack is kept in " + n.nahrada));
  TApplication::ShowError(radky.join('\n'));
}

// True lets the window close now. While a search runs it returns false and leaves a request that
// Button1Click carries out after the engine has finished.
bool TForm1::pri_zavirani() {
  if (!hleda_) {
    // The board window goes with it: the program ends with the solver's window.
    if (deska_) deska_->Close();
    return true;
  }
  zavrit_po_hledani_ = true;
  // bezi may already be 0 when a stop is still finishing; then only the request above is needed.
  if (stav_.bezi == 1) {
    Button1.SetCaption(kSpustit);
    stav_.bezi = 0;
  }
  return false;
}

}  // namespace tilesmith
