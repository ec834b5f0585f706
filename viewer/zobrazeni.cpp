/*
 * Shows a solution in a window, either read once on request or watched and redrawn as its file
 * changes. Both ways fill the same two lists, cells and placements, from which the picture is
 * drawn, and marks beside them put "[incomplete]" in the title after a failed read. Errors and
 * skipped lines gather in chyby_ and preskocene_ until ukaz_hlaseni shows and empties them.
 * Watching reports in the title instead, so that no message box interrupts it.
 */
#include "viewer/zobrazeni.h"

#include "draw/kresleni.h"
#include "gui/application.h"
#include "puzzle/files/cteni.h"
#include "puzzle/files/soubor_prvku.h"
#include "puzzle/pieces/natoceni_zaznamu.h"
#include "viewer/sledovani.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

TVysledky* Vysledky = nullptr;

namespace {

// Back to the bytes the file system uses; the counterpart of QFile::decodeName, so names outside
// ASCII survive the trip through QString.
std::string nativni(const QString& soubor) { return QFile::encodeName(soubor).toStdString(); }

// Paths are made absolute and cleaned so that two spellings such as "a/../b.txt" and "b.txt"
// compare equal as text. Symbolic links are not resolved.
QString absolutni(const std::string& soubor) {
  return QDir::cleanPath(QFileInfo(QFile::decodeName(soubor.c_str())).absoluteFilePath());
}

QString s_oznacenim(const QString& soubor, bool neuplne) {
  return QDir::toNativeSeparators(soubor) + (neuplne ? QStringLiteral(" [incomplete]") : QString());
}

// What tells one state of a file from another: device, inode, modification time in nanoseconds and
// size. The inode catches a file replaced by renaming even when time and size agree. Empty when
// stat fails, which the watcher takes as no file.
std::vector<long long> otisk_souboru(const QString& soubor) {
  struct stat st {};
  if (::stat(QFile::encodeName(soubor).constData(), &st) != 0) return {};
  return {static_cast<long long>(st.st_dev), static_cast<long long>(st.st_ino),
          static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
          static_cast<long long>(st.st_size)};
}

}  // namespace

TVysledky::TVysledky() : Button1(*this), OpenDialog1(this) {
  SetCaption(QStringLiteral("Vysledky"));
  SetPosition(107, 2);
  SetOuterSize(574, 566);
  SetFont(QStringLiteral("MS Sans Serif"), 11);

  Button1.SetBounds(70, 504, 425, 25);
  Button1.SetCaption(QStringLiteral("Vyber a zobraz rešení"));
  Button1.SetTabOrder(0);
  Button1.OnClick = [this] { Button1Click(); };

  OpenDialog1.Filter = QStringLiteral("Textové soubory *.txt|*.txt|Všechny soubory *.*|*.*");
}

TVysledky::~TVysledky() = default;

// A watched file takes precedence over a solution to open; with neither, only the pieces are read
// and nothing is drawn.
void TVysledky::FormCreate() {
  Seznam_bunek.clear();
  Seznam_umisteni.clear();
  if (!Sledovat_od_zacatku.isEmpty()) {
    Sleduj(Sledovat_od_zacatku, Prvky_od_zacatku);
    return;
  }
  if (!Otevrit_od_zacatku.isEmpty()) {
    OpenDialog1.FileName = Otevrit_od_zacatku;
    nacti_volbu(Prvky_od_zacatku);
    nakresli_prectene(
        QStringLiteral("Nothing was drawn. Pressing the button and cancelling draws what was "
                       "read before the error."));
    return;
  }
  // A relative name, so it is looked for in the working directory.
  Soubor_bunek = absolutni(tilesmith::kSouborPrvku);
  nacti(&TVysledky::Nacti_prvky, Bunky_neuplne);
  ukaz_hlaseni(QStringLiteral("The window opens with the pieces read before the error."));
}

void TVysledky::FormDestroy() {
  // The timer goes first, so that no tick can refill or draw the lists being emptied.
  hlidac_.reset();
  while (!Seznam_umisteni.empty()) Seznam_umisteni.pop_back();
  while (!Seznam_bunek.empty()) Seznam_bunek.pop_back();
  Seznam_umisteni.shrink_to_fit();
  Seznam_bunek.shrink_to_fit();
}

// A skipped line is no failure: it goes to the error stream at once and is kept for the message
// box, while the return value tells only whether the read succeeded.
bool TVysledky::Nacti_prvky(std::string& proc) {
  Seznam_bunek.clear();
  return tilesmith::Nacti_bunky(nativni(Soubor_bunek), Seznam_bunek, proc, [this](const std::string& zprava) {
    tilesmith::Hlas_na_stderr(zprava);
    preskocene_.push_back(zprava);
  });
}

bool TVysledky::Nacti_reseni(std::string& proc) {
  return tilesmith::Nacti_umisteni(nativni(OpenDialog1.FileName), Seznam_umisteni, proc,
                                   [this](const std::string& zprava) {
                                     tilesmith::Hlas_na_stderr(zprava);
                                     preskocene_.push_back(zprava);
                                   });
}

tilesmith::Natoceny_prvek TVysledky::Napln_prvek(std::int32_t prvek, std::int32_t natoceni) const {
  return tilesmith::Napln_prvek(Seznam_bunek, prvek, natoceni);
}

void TVysledky::Vykresli(std::int32_t x, std::int32_t y, std::int32_t kod, std::int32_t barva) {
  tilesmith::Vykresli(Canvas(), x, y, kod, static_cast<TColor>(barva));
}

// A read that fails leaves the lines before the error in the list and marks
// it, so that a later drawing of it says so in the title.
void TVysledky::nacti(bool (TVysledky::*cteni)(std::string&), bool& neuplne) {
  // The mark is set from each result, so a later successful read also clears it.
  std::string proc;
  neuplne = !(this->*cteni)(proc);
  if (!neuplne) return;
  tilesmith::Hlas_na_stderr("error: " + proc);
  chyby_.push_back(proc);
}

// The solution and its pieces change together, so that the lists always
// belong to each other and to the title.
void TVysledky::nacti_volbu(const QString& dane_prvky) {
  // The solution's path comes first, because without a given piece file the pieces are located
  // from it.
  Soubor_reseni = absolutni(nativni(OpenDialog1.FileName));
  nacti(&TVysledky::Nacti_reseni, Umisteni_neuplne);
  const QString prvky =
      absolutni(dane_prvky.isEmpty() ? tilesmith::Soubor_prvku_k(nativni(Soubor_reseni)) : nativni(dane_prvky));
  // Pieces already loaded from the same path are not read again, so going through the solutions of
  // one folder reads them once.
  if (prvky != Soubor_bunek) {
    Soubor_bunek = prvky;
    nacti(&TVysledky::Nacti_prvky, Bunky_neuplne);
  }
}

void TVysledky::Sleduj(const QString& soubor, const QString& prvky) {
  Soubor_reseni = absolutni(nativni(soubor));
  const QString bunky = prvky.isEmpty() ? absolutni(tileview::Soubor_prvku_ke_sledovani(nativni(Soubor_reseni)))
                                        : absolutni(nativni(prvky));
  // Unlike nacti_volbu, this also retries a piece file whose last read failed.
  if (bunky != Soubor_bunek || Bunky_neuplne) {
    Soubor_bunek = bunky;
    nacti(&TVysledky::Nacti_prvky, Bunky_neuplne);
    chyby_.clear();  // the title says it: [incomplete]
    preskocene_.clear();
  }
  otisk_ = {-1};  // differs from every file, and from no file: the first look draws
  hlidac_ = std::make_unique<QTimer>();
  QObject::connect(hlidac_.get(), &QTimer::timeout, [this] { Zkontroluj_sledovany(); });
  hlidac_->start(kMsMeziPohledy);
  // The first look is made now rather than after a whole interval.
  Zkontroluj_sledovany();
}

// One look at the watched file. An unchanged fingerprint only refreshes the age; a missing or
// refused file changes the title and leaves the picture; a good one replaces the placements and is
// drawn.
void TVysledky::Zkontroluj_sledovany() {
  std::vector<long long> otisk = otisk_souboru(Soubor_reseni);
  if (otisk == otisk_) {
    // The age grows while nothing changes: a run that ended shows as one.
    if (!otisk_.empty() && nakresleno_kusu_ != SIZE_MAX && stav_sledovani_.contains(QStringLiteral(" ago)")))
      nastav_stav_sledovani();
    return;
  }
  // Stored before the file is read: a change made during the read gives another fingerprint at the
  // next look, and a refused file is not read again until it changes.
  otisk_ = std::move(otisk);
  if (otisk_.empty()) {
    // SIZE_MAX stands for no count to show, which keeps the age branch above from overwriting the
    // message.
    nakresleno_kusu_ = SIZE_MAX;
    stav_sledovani_ = QStringLiteral("waiting for the file");
    nastav_titulek_sledovani();
    return;
  }
  // Read into a local list, so a refused file leaves Seznam_umisteni matching the picture still on
  // screen.
  std::vector<tilesmith::Umisteni> umisteni;
  if (std::string proc; !tileview::Nacti_sledovane(nativni(Soubor_reseni), umisteni, proc)) {
    tilesmith::Hlas_na_stderr("error: " + proc);
    nakresleno_kusu_ = SIZE_MAX;
    stav_sledovani_ = QStringLiteral("not redrawn: ") + QString::fromStdString(proc);
    nastav_titulek_sledovani();
    return;  // the last picture stays
  }
  Seznam_umisteni = std::move(umisteni);
  // Nacti_sledovane accepts only whole files, so a mark left by an earlier read no longer holds.
  Umisteni_neuplne = false;
  kresli();
  nakresleno_ = true;
  nakresleno_kusu_ = Seznam_umisteni.size();
  nastav_stav_sledovani();
}

// "61 pieces, file last changed 12:03:44 (5 min ago)": when the file last
// changed, from its own time stamp, so that a run that has ended shows.
void TVysledky::nastav_stav_sledovani() {
  // Element 2 is the modification time in nanoseconds. The divisions below round down: 330 seconds
  // show as "5 min ago" and 7199 as "1 h ago".
  const qint64 ms = otisk_.size() == 4 ? otisk_[2] / 1000000 : 0;
  const QDateTime zmena = QDateTime::fromMSecsSinceEpoch(ms);
  // A time stamp ahead of this clock, as from another host, counts as 0 seconds old.
  const qint64 pred = std::max<qint64>(0, zmena.secsTo(QDateTime::currentDateTime()));
  const QString stari = pred < 60     ? QStringLiteral("%1 s ago").arg(pred)
                        : pred < 3600 ? QStringLiteral("%1 min ago").arg(pred / 60)
                                      : QStringLiteral("%1 h ago").arg(pred / 3600);
  const QString text = QStringLiteral("%1 pieces, file last changed %2 (%3)")
                           .arg(nakresleno_kusu_)
                           .arg(zmena.toString(QStringLiteral("HH:mm:ss")), stari);
  // After the first minute the text changes only once a minute, then once an hour, and the title
  // is left alone between.
  if (text == stav_sledovani_) return;
  stav_sledovani_ = text;
  nastav_titulek_sledovani();
}

void TVysledky::nastav_titulek_sledovani() {
  nastav_titulek();
  // The base title is set anew first, so the watching part is not appended twice.
  SetCaption(Caption() + QStringLiteral(" - watching: ") + stav_sledovani_);
}

// A read that fails ends the click before anything is drawn; the message
// says what a later press will draw.
void TVysledky::Button1Click() {
  // Choosing a file ends the watching; cancelling leaves the timer running and draws the lists as
  // they stand.
  if (OpenDialog1.Execute()) {
    hlidac_.reset();
    nacti_volbu();
  }
  nakresli_prectene(
      QStringLiteral("Nothing was drawn. Pressing the button and cancelling draws what was read "
                     "before the error."));
}

// Decides by chyby_, which ukaz_hlaseni empties, so the message has to come last.
void TVysledky::nakresli_prectene(const QString& po_chybe) {
  if (chyby_.empty()) {
    kresli();
    nakresleno_ = true;
    nastav_titulek();
  } else {
    nakresleno_ = false;  // the lists no longer match the picture
  }
  ukaz_hlaseni(po_chybe);
}

// Redraws the picture from the lists it was drawn from; after a failed read
// they no longer match it, and the switch waits for the next press.
bool TVysledky::FormKeyDown(int key) {
  if (key == Qt::Key_Z) {
    Zoom = !Zoom;
    Rozvrhni(true);
    return true;
  }
  // Other keys return false, as not handled here.
  if (key != Qt::Key_O) return false;
  Obrysy = !Obrysy;
  Prekresli();
  return true;
}

void TVysledky::Prekresli() {
  if (nakresleno_) tilesmith::Vykresli_reseni(Canvas(), Seznam_bunek, Seznam_umisteni, Obrysy);
}

void TVysledky::FormResize() { Rozvrhni(true); }

// Places the button and fits the picture to the window, around the placed pieces when Zoom is on.
// A client area of 565 by 539 puts the button at (70, 504). With kreslit false the caller draws by
// itself afterwards.
void TVysledky::Rozvrhni(bool kreslit) {
  const int sirka = ClientWidth(), vyska = ClientHeight();
  // At the original size this is the original place, (70, 504).
  Button1.SetBounds((sirka - 425) / 2, vyska - 35, 425, 25);
  const auto ramec = Zoom ? tilesmith::Ramec_prvku(Seznam_bunek, Seznam_umisteni) : std::nullopt;
  const tilesmith::Meritko m = tilesmith::Prizpusob(sirka, vyska, ramec);
  TCanvas& platno = Canvas();
  // An unchanged fit returns before ClearPicture, so the picture stays without being redrawn.
  if (m.scale == platno.Scale && m.dx == platno.OffsetX && m.dy == platno.OffsetY) return;
  platno.Scale = m.scale;
  platno.OffsetX = m.dx;
  platno.OffsetY = m.dy;
  ClearPicture();  // what was drawn at the former fit
  if (kreslit) Prekresli();
}

// The zoom frame depends on the placements, so new lists need a new fit before they are drawn;
// false avoids drawing them twice.
void TVysledky::kresli() {
  if (Zoom) Rozvrhni(false);
  tilesmith::Vykresli_reseni(Canvas(), Seznam_bunek, Seznam_umisteni, Obrysy);
}

void TVysledky::nastav_titulek() {
  const QString reseni =
      Soubor_reseni.isEmpty() ? QStringLiteral("no solution") : s_oznacenim(Soubor_reseni, Umisteni_neuplne);
  SetCaption(QStringLiteral("Vysledky - %1 (pieces: %2)").arg(reseni, s_oznacenim(Soubor_bunek, Bunky_neuplne)));
}

// Joins the errors, the note on what follows from them, and at most kNejviceHlaseni skipped lines
// into one message. Two lines over the limit end it with "... and 2 more on the error stream",
// where they were already written.
void TVysledky::ukaz_hlaseni(const QString& po_chybe) {
  QStringList radky;
  for (const std::string& chyba : chyby_) radky << QString::fromStdString(chyba);
  if (!chyby_.empty()) radky << po_chybe;
  const int pocet = static_cast<int>(preskocene_.size());
  if (pocet > 0) radky << QStringLiteral("%1 line(s) skipped:").arg(pocet);
  for (int i = 0; i < pocet && i < kNejviceHlaseni; ++i) radky << QString::fromStdString(preskocene_[i]);
  if (pocet > kNejviceHlaseni)
    radky << QStringLiteral("... and %1 more on the error stream").arg(pocet - kNejviceHlaseni);
  // Emptied even when nothing is shown, so the next read starts with no old messages; radky holds
  // its own copies.
  chyby_.clear();
  preskocene_.clear();
  if (!radky.isEmpty()) TApplication::ShowError(radky.join(QLatin1Char('\n')));
}
