#include "solver/window/deska.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "draw/kresleni.h"
#include "puzzle/files/cteni.h"
#include "puzzle/pieces/prvky.h"

namespace tilesmith {

TDeska::TDeska(const Stav& s) : s_(s) {
  SetBorderStyle(TBorderStyle::Single);
  SetClientSize(kSirkaObrazu, kVyskaObrazu);
  SetPosition(570, 113);  // beside the solver window, clear of its controls
}

TDeska::~TDeska() = default;

void TDeska::FormCreate() {
  // The viewer's own reading of the piece file, so that the board is drawn
  // exactly as the viewer draws the files the search writes.
  if (std::string proc; !Nacti_bunky(kSouborPrvku, bunky_, proc, [](const std::string&) {}))
    chyba_ = QString::fromStdString(proc);
  casovac_ = std::make_unique<QTimer>();
  QObject::connect(casovac_.get(), &QTimer::timeout, [this] { obnov(); });
  casovac_->start(kMsMeziPohledy);
  nakresli();
}

void TDeska::FormDestroy() { casovac_.reset(); }

void TDeska::nastav_vlakna(int vlaken) {
  vlaken_ = vlaken;
  nastav_titulek();
}

void TDeska::obnov() {
  const int stupen = std::clamp(s_.stupen, 0, kPocetPrvku);
  const bool stejny = nakresleno_ && static_cast<int>(umisteni_.size()) == stupen &&
                      std::equal(umisteni_.begin(), umisteni_.end(), s_.reseni + 1);
  // The stack or whether a run is under way changed (the title says which stack it is).
  if (!stejny || oblast_ != oblast() || bezi_ != s_.bezi) nakresli();
}

// The region a restricted run reads (its corners and the part that must be
// full), from the inputs the run copied into the state; nothing otherwise.
std::array<int, 8> TDeska::oblast() const {
  if (s_.omezeni != 1) return {};
  return {s_.zacatek_x,
          s_.zacatek_y,
          s_.konec_x,
          s_.konec_y,
          s_.zacatek_x + s_.mezera_zacatek_x + 1,
          s_.zacatek_y + s_.mezera_zacatek_y + 1,
          s_.konec_x - s_.mezera_konec_x,
          s_.konec_y - s_.mezera_konec_y};
}

void TDeska::nakresli() {
  QElapsedTimer hodiny;
  hodiny.start();
  const int stupen = std::clamp(s_.stupen, 0, kPocetPrvku);
  umisteni_.assign(s_.reseni + 1, s_.reseni + 1 + stupen);
  Vykresli_reseni(Canvas(), bunky_, umisteni_, obrysy);
  oblast_ = oblast();
  bezi_ = s_.bezi;
  if (s_.omezeni == 1)
    Vykresli_oblast(Canvas(), {oblast_[0], oblast_[1], oblast_[2], oblast_[3]},
                    {oblast_[4], oblast_[5], oblast_[6], oblast_[7]});
  nakresleno_ = true;
  nastav_titulek();
  if (casovac_)
    casovac_->setInterval(static_cast<int>(std::max<qint64>(kMsMeziPohledy, kKratPrekresleni * hodiny.elapsed())));
}

int TDeska::ms_mezi_pohledy() const { return casovac_ ? casovac_->interval() : 0; }

void TDeska::nastav_titulek() {
  QString titulek = QString("Tessaris - board: %1 pieces placed").arg(umisteni_.size());
  // While threads search, each on a stack of its own, this is where they
  // started; before and after, it is the stack the run starts or ended with.
  if (vlaken_ > 1 && s_.bezi == 1) titulek += " (the stack the threads started from)";
  if (s_.omezeni == 1)
    titulek += QString(" - red: rows %1..%2, columns %3..%4 must be full; blue: the region's corners")
                   .arg(oblast_[4])
                   .arg(oblast_[6])
                   .arg(oblast_[5])
                   .arg(oblast_[7]);
  if (!chyba_.isEmpty()) titulek += " - pieces: " + chyba_;
  SetCaption(titulek);
}

bool TDeska::FormKeyDown(int key) {
  if (key != Qt::Key_O) return false;
  obrysy = !obrysy;
  nakresli();
  return true;
}

}  // namespace tilesmith
