#include "solver/cover/bitovy_resitel.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace tilesmith {

BitovyResitel::BitovyResitel(const Kryti& k, int32_t okno, PravidloVolby pravidlo, PravidloPlochy plocha,
                             uint64_t semeno)
    : k_(k), okno_(std::max(okno, 1)) {
  const int32_t polozek = k.pocet_polozek;
  const std::size_t slov = (static_cast<std::size_t>(polozek) + 63) / 64;
  // A candidate keeps its words' numbers in 16 bits: room for 4 million items, where a board has some thousands.
  if (slov > UINT16_MAX) throw std::length_error("the bit masks take at most 4194240 items");
  volne_.assign(slov, 0), primarni_.assign(slov, 0);
  for (int32_t p = 0; p < polozek; ++p) {
    volne_[p >> 6] |= uint64_t{1} << (p & 63);
    if (k.primarni[p]) primarni_[p >> 6] |= uint64_t{1} << (p & 63);
  }
  // Each option's words in item order, closed by a word of no bits.
  slova_od_.reserve(k.moznosti.size() + 1);
  std::vector<Slovo> jeji;
  for (const Moznost& o : k.moznosti) {
    slova_od_.push_back(static_cast<int32_t>(slova_.size()));
    jeji.clear();
    for (int32_t i = o.prvni; i < o.prvni + o.pocet; ++i) {
      const int32_t p = k.polozky_moznosti[i];
      const auto slovo = static_cast<uint32_t>(p >> 6);
      auto kde = std::find_if(jeji.begin(), jeji.end(), [&](const Slovo& s) { return s.slovo == slovo; });
      if (kde == jeji.end()) kde = jeji.insert(jeji.end(), Slovo{0, slovo});
      kde->maska |= uint64_t{1} << (p & 63);
    }
    std::sort(jeji.begin(), jeji.end(), [](const Slovo& a, const Slovo& b) { return a.slovo < b.slovo; });
    slova_.insert(slova_.end(), jeji.begin(), jeji.end());
    slova_.push_back(Slovo{0, 0});
  }
  slova_od_.push_back(static_cast<int32_t>(slova_.size()));
  kandidati_od_.assign(polozek + 1, 0);
  for (const int32_t p : k.polozky_moznosti) ++kandidati_od_[p + 1];
  for (int32_t p = 0; p < polozek; ++p) kandidati_od_[p + 1] += kandidati_od_[p];
  kandidati_.resize(k.polozky_moznosti.size());
  naposled_.assign(polozek, 0);
  std::vector<int32_t> dalsi(kandidati_od_.begin(), kandidati_od_.end() - 1);
  for (const int32_t m : poradi_moznosti(k, pravidlo, semeno)) {
    const Moznost& o = k.moznosti[m];
    const Kandidat c = kandidat(m);
    for (int32_t i = o.prvni; i < o.prvni + o.pocet; ++i) kandidati_[dalsi[k.polozky_moznosti[i]]++] = c;
  }
  // Every level covers the item it branched on, and lays an option.
  const std::size_t urovni = std::min<std::size_t>(polozek, k.moznosti.size()) + 1;
  polozka_.resize(urovni), misto_.resize(urovni), cesta_.resize(urovni), prvni_slovo_.resize(urovni);
  nejhlubsi_.reserve(urovni);
  plocha_ = plocha == PravidloPlochy::Zapnuto && volna_.priprav(k);
}

// The option as a candidate: its last item (in zakoduj's items its piece,
// which once used rules out most options) tested first, then the words of
// its other items, the first kVlozenych of them kept in the candidate
// itself, so that an item's candidates are read one after another.
BitovyResitel::Kandidat BitovyResitel::kandidat(int32_t m) const {
  const Moznost& o = k_.moznosti[m];
  Kandidat c{};
  c.prvni = o.pocet > 0 ? k_.polozky_moznosti[o.prvni + o.pocet - 1] : 0;
  int32_t slov = 0;
  for (const Slovo* s = slova_.data() + slova_od_[m]; s->maska != 0; ++s) {
    uint64_t maska = s->maska;
    if (s->slovo == static_cast<uint32_t>(c.prvni >> 6)) maska &= ~(uint64_t{1} << (c.prvni & 63));
    if (maska == 0) continue;
    if (slov < kVlozenych) c.maska[slov] = maska, c.slovo[slov] = static_cast<uint16_t>(s->slovo);
    ++slov;
  }
  c.moznost = slov > kVlozenych ? -1 - m : m;
  return c;
}

bool BitovyResitel::zije(const Kandidat& c) const {
  if (!((volne_[c.prvni >> 6] >> (c.prvni & 63)) & 1)) return false;
  uint64_t chybi = 0;
  for (int j = 0; j < kVlozenych; ++j) chybi |= c.maska[j] & ~volne_[c.slovo[j]];
  if (chybi != 0) return false;
  return c.moznost >= 0 || cela_zije(-1 - c.moznost);
}

bool BitovyResitel::cela_zije(int32_t moznost) const {
  for (const Slovo* s = slova_.data() + slova_od_[moznost]; s->maska != 0; ++s)
    if ((volne_[s->slovo] & s->maska) != s->maska) return false;
  return true;
}

void BitovyResitel::poloz(int32_t moznost) {
  for (const Slovo* s = slova_.data() + slova_od_[moznost]; s->maska != 0; ++s) volne_[s->slovo] &= ~s->maska;
  if (plocha_) volna_.poloz(k_, moznost, -1);
  cesta_[uroven_++] = moznost;
  ++citace_.uzlu;
  if (uroven_ > static_cast<int32_t>(nejhlubsi_.size()))
    nejhlubsi_.assign(cesta_.begin(), cesta_.begin() + uroven_);
}

void BitovyResitel::zvedni(int32_t moznost) {
  for (const Slovo* s = slova_.data() + slova_od_[moznost]; s->maska != 0; ++s) volne_[s->slovo] |= s->maska;
  if (plocha_) volna_.poloz(k_, moznost, 1);
  --uroven_;
}

// The item's live options, counted up to nejvic (more cannot beat an item
// before it). The count starts at the candidate found live last and goes
// round: a count capped at one or two then mostly ends at once.
int32_t BitovyResitel::zivych(int32_t polozka, int32_t nejvic) {
  const Kandidat* const od = kandidati_.data() + kandidati_od_[polozka];
  const Kandidat* const konec = kandidati_.data() + kandidati_od_[polozka + 1];
  const Kandidat* const start = od + naposled_[polozka];
  const Kandidat* prvni = nullptr;
  int32_t n = 0;
  int64_t testu = 0;
  auto pocitej = [&](const Kandidat* i, const Kandidat* az) {
    for (; i < az && n < nejvic; ++i, ++testu)
      if (zije(*i)) prvni = prvni ? prvni : i, ++n;
  };
  pocitej(start, konec);
  pocitej(od, start);
  if (prvni) naposled_[polozka] = static_cast<int32_t>(prvni - od);
  citace_.aktualizaci += testu;
  return n;
}

// Of the first okno_ free primary items, the one with the fewest live
// options, ties to the lower; past them, an item with fewer than dohled_
// (one: none, a dead end; two: also a forced move), which beats them. -1
// when no primary item is free (a solution). Sets the level's first word
// with a free primary item.
int32_t BitovyResitel::vyber_polozku(int32_t& zivych_nejvic) {
  const auto slov = static_cast<int32_t>(volne_.size());
  int32_t nejlepsi = -1, videno = 0;
  zivych_nejvic = INT32_MAX;
  for (int32_t w = uroven_ > 0 ? prvni_slovo_[uroven_ - 1] : 0; w < slov; ++w) {
    uint64_t b = volne_[w] & primarni_[w];
    if (b == 0) continue;
    if (videno == 0) prvni_slovo_[uroven_] = w;
    for (; b != 0; b &= b - 1, ++videno) {
      const int32_t strop = videno < okno_ ? zivych_nejvic : std::min(zivych_nejvic, dohled_);
      if (strop == 0) return nejlepsi;
      const int32_t p = w * 64 + std::countr_zero(b);
      if (const int32_t n = zivych(p, strop); n < strop) {
        zivych_nejvic = n, nejlepsi = p;
        if (n == 0) return p;
      }
    }
  }
  return nejlepsi;
}

// Lays the item's first live candidate from place `od` on; false when none is left.
bool BitovyResitel::dalsi_zivou(int32_t polozka, int32_t od) {
  const int32_t konec = kandidati_od_[polozka + 1];
  for (int32_t i = kandidati_od_[polozka] + od; i < konec; ++i) {
    ++citace_.aktualizaci;
    if (!zije(kandidati_[i])) continue;
    polozka_[uroven_] = polozka;
    misto_[uroven_] = i - kandidati_od_[polozka];
    const int32_t m = kandidati_[i].moznost;
    poloz(m >= 0 ? m : -1 - m);
    return true;
  }
  return false;
}

// Takes options back up the path until a level has another live option,
// and lays it; false when none is left (everything searched).
bool BitovyResitel::zpet() {
  while (uroven_ > 0) {
    zvedni(cesta_[uroven_ - 1]);
    if (dalsi_zivou(polozka_[uroven_], misto_[uroven_] + 1)) return true;
  }
  return false;
}

KonecKryti BitovyResitel::hledej(PozorovatelKryti& pozorovatel) {
  int do_kontroly = 0;
  if (po_reseni_) {
    po_reseni_ = false;
    if (!zpet()) return KonecKryti::Vycerpano;
  }
  for (;;) {
    if (citace_.uzlu >= strop_uzlu_) return KonecKryti::Zastaveno;
    if (++do_kontroly >= kontrola_kazdych_) {
      do_kontroly = 0;
      if (!pozorovatel.pokracovat()) return KonecKryti::Zastaveno;
    }
    bool dal = false;
    if (plocha_ && uroven_ > 0 && !volna_.projde(k_, cesta_[uroven_ - 1])) {
      ++citace_.uzavrenych;
    } else {
      int32_t zivych_nejvic = 0;
      const int32_t p = vyber_polozku(zivych_nejvic);
      if (p < 0) {
        ++citace_.reseni;
        if (!pozorovatel.reseni(pozice())) {
          po_reseni_ = true;
          return KonecKryti::DostReseni;
        }
      } else if (zivych_nejvic > 0) {
        dal = dalsi_zivou(p, 0);
      }
    }
    if (!dal && !zpet()) return KonecKryti::Vycerpano;
  }
}

}  // namespace tilesmith
