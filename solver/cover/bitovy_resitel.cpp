#include "solver/cover/bitovy_resitel.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace tilesmith {

BitovyResitel::BitovyResitel(const Kryti& k, int32_t celo, PravidloVolby pravidlo, PravidloPlochy plocha,
                             uint64_t semeno)
    : k_(k), celo_(std::max(celo, 1)) {
  const int32_t polozek = k.pocet_polozek;
  const std::size_t slov = (static_cast<std::size_t>(polozek) + 63) / 64;
  // A candidate keeps its words' numbers in 16 bits: room for 4 million items, where a board has some thousands.
  if (slov > UINT16_MAX) throw std::length_error("the bit masks take at most 4194240 items");
  volne_.assign(slov, 0), primarni_.assign(slov, 0);
  for (int32_t p = 0; p < polozek; ++p) {
    volne_[p >> 6] |= uint64_t{1} << (p & 63);
    if (k.primarni[p]) primarni_[p >> 6] |= uint64_t{1} << (p & 63);
  }
  zapis_slova();
  const std::vector<int32_t> poradi = poradi_moznosti(k, pravidlo, semeno);
  poradi_.resize(k.moznosti.size());
  for (std::size_t i = 0; i < poradi.size(); ++i) poradi_[poradi[i]] = static_cast<int32_t>(i);
  rozdel_kandidaty(poradi);
  naposled_.assign(polozek, 0);
  // Every level covers the item it branched on, and lays an option.
  const std::size_t urovni = std::min<std::size_t>(polozek, k.moznosti.size()) + 1;
  polozka_.resize(urovni), misto_.resize(urovni), cesta_.resize(urovni), prvni_slovo_.resize(urovni);
  druhy_.resize(urovni);
  rada_od_.resize(urovni + 1);
  nejhlubsi_.reserve(urovni);
  // A path lays a piece a level: this room is never outgrown by zakoduj's problems.
  rada_.reserve(std::min<std::size_t>(urovni, static_cast<std::size_t>(k.pocet_prvku) + 1) * nejdelsi_);
  plocha_ = plocha == PravidloPlochy::Zapnuto && volna_.priprav(k);
}

// Each option's words in item order, closed by a word of no bits.
void BitovyResitel::zapis_slova() {
  slova_od_.reserve(k_.moznosti.size() + 1);
  std::vector<Slovo> jeji;
  for (const Moznost& o : k_.moznosti) {
    slova_od_.push_back(static_cast<int32_t>(slova_.size()));
    jeji.clear();
    for (int32_t i = o.prvni; i < o.prvni + o.pocet; ++i) {
      const int32_t p = k_.polozky_moznosti[i];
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
}

// Each item's candidates in stretches of one last item (in zakoduj's items
// one piece), so that a used piece's stretch is passed over as a whole;
// within a stretch in the order they are tried.
void BitovyResitel::rozdel_kandidaty(const std::vector<int32_t>& poradi) {
  std::vector<std::vector<std::pair<int32_t, int32_t>>> polozky(k_.pocet_polozek);  // per item: (last item, option)
  for (const int32_t m : poradi) {
    const Moznost& o = k_.moznosti[m];
    if (o.pocet == 0) continue;
    const int32_t posledni = k_.polozky_moznosti[o.prvni + o.pocet - 1];
    for (int32_t i = o.prvni; i < o.prvni + o.pocet; ++i) polozky[k_.polozky_moznosti[i]].emplace_back(posledni, m);
  }
  kandidati_.reserve(k_.polozky_moznosti.size());
  useky_od_.push_back(0);
  for (auto& jeho : polozky) {
    std::stable_sort(jeho.begin(), jeho.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < jeho.size(); ++i) {
      if (i == 0 || jeho[i].first != jeho[i - 1].first)
        useky_.push_back({jeho[i].first, static_cast<int32_t>(kandidati_.size()), 0});
      kandidati_.push_back(kandidat(jeho[i].second, jeho[i].first));
      useky_.back().konec = static_cast<int32_t>(kandidati_.size());
    }
    useky_od_.push_back(static_cast<int32_t>(useky_.size()));
    nejdelsi_ = std::max(nejdelsi_, static_cast<int32_t>(jeho.size()));
    std::vector<std::pair<int32_t, int32_t>>().swap(jeho);  // the whole board's lists weigh hundreds of MB
  }
}

// The option as a candidate in the stretch of its item `spolecna`: the words of
// its other items, the first kVlozenych of them kept in the candidate
// itself, so that an item's candidates are read one after another.
BitovyResitel::Kandidat BitovyResitel::kandidat(int32_t m, int32_t spolecna) const {
  Kandidat c{};
  int32_t slov = 0;
  for (const Slovo* s = slova_.data() + slova_od_[m]; s->maska != 0; ++s) {
    uint64_t maska = s->maska;
    if (s->slovo == static_cast<uint32_t>(spolecna >> 6)) maska &= ~(uint64_t{1} << (spolecna & 63));
    if (maska == 0) continue;
    if (slov < kVlozenych) c.maska[slov] = maska, c.slovo[slov] = static_cast<uint16_t>(s->slovo);
    ++slov;
  }
  c.moznost = slov > kVlozenych ? -1 - m : m;
  return c;
}

// Whether the candidate is live, its stretch's shared item known to be free.
bool BitovyResitel::zije(const Kandidat& c) const {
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
  if (uroven_ > static_cast<int32_t>(nejhlubsi_.size())) nejhlubsi_.assign(cesta_.begin(), cesta_.begin() + uroven_);
}

void BitovyResitel::zvedni(int32_t moznost) {
  for (const Slovo* s = slova_.data() + slova_od_[moznost]; s->maska != 0; ++s) volne_[s->slovo] |= s->maska;
  if (plocha_) volna_.poloz(k_, moznost, 1);
  --uroven_;
}

// The item's live options, counted up to nejvic (more cannot beat an item
// before it). The count starts at the stretch where one was found live last and
// goes round: a count capped at one or two then mostly ends at once.
int32_t BitovyResitel::zivych(int32_t polozka, int32_t nejvic) {
  const int32_t od = useky_od_[polozka], konec = useky_od_[polozka + 1], start = od + naposled_[polozka];
  int32_t n = 0, prvni = -1;
  int64_t testu = 0;
  for (int32_t j = start; n < nejvic && j < konec + (start - od); ++j) {
    const int32_t b = j < konec ? j : j - (konec - od);
    const Usek& usek = useky_[b];
    ++testu;
    if (!((volne_[usek.spolecna >> 6] >> (usek.spolecna & 63)) & 1)) continue;
    const int32_t bylo = n;
    for (int32_t i = usek.od; i < usek.konec && n < nejvic; ++i, ++testu) n += zije(kandidati_[i]);
    if (prvni < 0 && n > bylo) prvni = b;
  }
  if (prvni >= 0) naposled_[polozka] = prvni - od;
  citace_.aktualizaci += testu;
  return n;
}

// Of the first celo_ free primary items, the one with the fewest live
// options, ties to the lower; past them, an item with fewer than dohled_
// (one: none, a dead end; two: also a forced move), which beats them. -1
// when no primary item is free (a solution). Sets the level's first word
// with a free primary item. With a front of every item, the item the level
// above found second best is counted first: its count, mostly low still,
// caps the others' from the start.
int32_t BitovyResitel::vyber_polozku(int32_t& zivych_nejvic) {
  const auto slov = static_cast<int32_t>(volne_.size());
  int32_t nejlepsi = -1, druhy = -1, videno = 0;
  zivych_nejvic = INT32_MAX;
  int32_t w = uroven_ > 0 ? prvni_slovo_[uroven_ - 1] : 0;
  while (w < slov && (volne_[w] & primarni_[w]) == 0) ++w;
  prvni_slovo_[uroven_] = w;
  druhy_[uroven_] = -1;
  if (const int32_t q = uroven_ > 0 && celo_ >= k_.pocet_polozek ? druhy_[uroven_ - 1] : -1;
      q >= 0 && ((volne_[q >> 6] >> (q & 63)) & 1)) {
    zivych_nejvic = zivych(q, INT32_MAX), nejlepsi = q;
    if (zivych_nejvic == 0) return q;
  }
  for (; w < slov; ++w) {
    uint64_t b = volne_[w] & primarni_[w];
    for (; b != 0; b &= b - 1, ++videno) {
      const int32_t p = w * 64 + std::countr_zero(b);
      if (p == nejlepsi) continue;
      int32_t strop = videno < celo_ ? zivych_nejvic : std::min(zivych_nejvic, dohled_);
      if (strop == 0) return druhy_[uroven_] = druhy, nejlepsi;
      if (p < nejlepsi && strop < INT32_MAX) ++strop;  // a lower item wins a tie
      if (const int32_t n = zivych(p, strop); n < strop) {
        druhy = nejlepsi, zivych_nejvic = n, nejlepsi = p;
        if (n == 0) return p;
      }
    }
  }
  druhy_[uroven_] = druhy;
  return nejlepsi;
}

// Branches on the item: its live options, in the order they are tried,
// become the level's row, and the first is laid; false when it has none.
bool BitovyResitel::rozvetvi(int32_t polozka) {
  const int32_t zacatek = uroven_ > 0 ? rada_od_[uroven_ - 1] : 0;
  rada_.resize(zacatek);
  for (int32_t b = useky_od_[polozka]; b < useky_od_[polozka + 1]; ++b) {
    const Usek& usek = useky_[b];
    if (!((volne_[usek.spolecna >> 6] >> (usek.spolecna & 63)) & 1)) continue;
    for (int32_t i = usek.od; i < usek.konec; ++i)
      if (const Kandidat& c = kandidati_[i]; zije(c)) rada_.push_back(c.moznost >= 0 ? c.moznost : -1 - c.moznost);
    citace_.aktualizaci += usek.konec - usek.od;
  }
  if (static_cast<int32_t>(rada_.size()) == zacatek) return false;
  std::sort(rada_.begin() + zacatek, rada_.end(), [&](int32_t a, int32_t b) { return poradi_[a] < poradi_[b]; });
  polozka_[uroven_] = polozka, misto_[uroven_] = zacatek, rada_od_[uroven_] = static_cast<int32_t>(rada_.size());
  poloz(rada_[zacatek]);
  return true;
}

// Takes options back up the path until a level has another live option,
// and lays it; false when none is left (everything searched).
bool BitovyResitel::zpet() {
  while (uroven_ > 0) {
    zvedni(cesta_[uroven_ - 1]);
    if (++misto_[uroven_] < rada_od_[uroven_]) {
      poloz(rada_[misto_[uroven_]]);
      return true;
    }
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
        dal = rozvetvi(p);
      }
    }
    if (!dal && !zpet()) return KonecKryti::Vycerpano;
  }
}

}  // namespace tilesmith
