#include "solver/window/deska.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "solver/pieces/prvky.h"
#include "viewer/cteni.h"
#include "viewer/kresleni.h"

namespace tilesmith {

TDeska::TDeska(const Stav& s) : s_(s) {
  SetBorderStyle(TBorderStyle::Single);
  SetClientSize(tileview::kSirkaObrazu, tileview::kVyskaObrazu);
  SetPosition(570, 113);  // beside the solver window, clear of its controls
}

TDeska::~TDeska() = default;

void TDeska::FormCreate() {
  // The viewer's own reading of the piece file, so that the board is drawn
  // exactly as the viewer draws the files the search writes.
  try {
    tileview::Nacti_bunky(kSouborPrvku, bunky_, [](const std::string&) {});
  } catch (const tileview::FileError& e) {
    chyba_ = QString::fromStdString(e.what());
  }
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
                      std::equal(umisteni_.begin(), umisteni_.end(), s_.reseni + 1, [](const auto& a, const auto& b) {
                        return a.prvek == b.prvek && a.x == b.x && a.y == b.y && a.natoceni == b.natoceni;
                      });
  if (!stejny) nakresli();
}

void TDeska::nakresli() {
  QElapsedTimer hodiny;
  hodiny.start();
  const int stupen = std::clamp(s_.stupen, 0, kPocetPrvku);
  umisteni_.clear();
  for (int d = 1; d <= stupen; ++d) {
    const Umisteni& r = s_.reseni[d];
    umisteni_.push_back({r.prvek, r.x, r.y, r.natoceni});
  }
  tileview::Vykresli_reseni(Canvas(), bunky_, umisteni_, obrysy);
  nakresleno_ = true;
  nastav_titulek();
  if (casovac_)
    casovac_->setInterval(static_cast<int>(std::max<qint64>(kMsMeziPohledy, kKratPrekresleni * hodiny.elapsed())));
}

int TDeska::ms_mezi_pohledy() const { return casovac_ ? casovac_->interval() : 0; }

void TDeska::nastav_titulek() {
  QString titulek = QString("Tessaris - board: %1 pieces placed").arg(umisteni_.size());
  if (vlaken_ > 1) titulek += " (the stack the threads started from)";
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
