/*
 * Saves a cover search as lines of text closed by a checksum, and loads it again so that the run
 * can go on. text_zalohy fixes the order of the lines, and nacti_zalohu_kryti reads them in that
 * same order, checking ranges with the help of cisla and summing the lines as they come. Loading
 * judges only the file itself; whether the checkpoint fits the present pieces and options is a
 * separate question, answered by zaloha_patri.
 */
#include "solver/cover/zaloha_kryti.h"
#include "puzzle/files/hlavicky.h"

#include <cinttypes>
#include <cstring>
#include <sstream>

#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/kontrolni_soucet.h"
#include "puzzle/files/radkovy_vstup.h"
#include "solver/cover/resitel.h"

namespace tilesmith {
namespace {

const std::string kHlavicka = hlavicka(kHlavickaZalohyKryti);
// Far beyond any run, and far enough below 2^63 that sums stay exact.
constexpr int64_t kNejvetsiPocetKryti = int64_t{1} << 60;
// The largest free depth and round limit a checkpoint may name: far beyond
// any run (a round's limit grows by one a round).
constexpr int64_t kNejvicZdarma = 1 << 20, kNejvyssiMez = 100000;

// The optional parts (seed, front, pruned, discrepancies) are written only when set, and the
// reader looks for them at exactly these places. In a discrepancy search, urovne must have an
// entry for each option of cesta, since both are indexed by the same level.
std::string text_zalohy(const ZalohaKryti& z) {
  const Vstupy& v = z.vstupy;
  char radek[256];
  std::snprintf(radek, sizeof radek, "%s\npieces %016" PRIx64 "\ninputs %d %d %d %d %d %d %d %d %d\n",
                kHlavicka.c_str(), z.otisk_prvku, v.omezeni, v.zacatek_x, v.zacatek_y, v.konec_x, v.konec_y,
                v.mezera_zacatek_x, v.mezera_zacatek_y, v.mezera_konec_x, v.mezera_konec_y);
  std::string t = radek;
  std::snprintf(radek, sizeof radek, "mode %" PRId64 " %d %d", z.nejvic_reseni, z.ocislovat ? 1 : 0, z.pravidlo);
  t += radek;
  // Seed 0 is left out, and the reader takes a fourth number only above 0, so a search without a
  // seed has one spelling.
  if (z.semeno != 0) t += " " + std::to_string(z.semeno);
  if (z.celo != 0) t += "\nfront " + std::to_string(z.celo);
  if (z.prorezano) t += "\npruned";
  std::snprintf(radek, sizeof radek, "\ncounts %" PRId64 " %" PRId64 " %" PRId64 "\n", z.citace.uzlu,
                z.citace.aktualizaci, z.citace.reseni);
  t += radek;
  if (z.odchylky) {
    const ZalohaKryti::Odchylky& o = *z.odchylky;
    t += "discrepancies " + std::to_string(o.jak.pocitani == PocitaniOdchylek::Poradi ? 1 : 0) + " " +
         std::to_string(o.jak.zdarma) + " " + std::to_string(o.jak.mez) + " " + (o.orezano ? "1" : "0") +
         "\n";
    for (int64_t n : o.uzlu_kol) t += "round " + std::to_string(n) + "\n";
  }
  for (std::size_t l = 0; l < z.cesta.size(); ++l) {
    t += "option " + std::to_string(z.cesta[l]) + "\n";
    if (z.odchylky)
      t += "departures " + std::to_string(z.odchylky->urovne[l].odchylka) + " " +
           std::to_string(z.odchylky->urovne[l].dosah) + "\n";
  }
  uzavri_souctem(t);
  return t;
}

// The numbers after the key, exactly `pocet` of them, each at least 0.
bool cisla(const std::string& radek, const char* klic, std::size_t pocet, std::vector<int64_t>& n, bool hex = false) {
  std::istringstream in(radek);
  std::string slovo;
  if (!(in >> slovo) || slovo != klic) return false;
  n.clear();
  int64_t x = 0;
  uint64_t h = 0;
  // A fingerprint is read unsigned because its top bit may be set. x then comes out negative, and
  // the caller casts it back to the same 64 bits, which is why the sign is tested for decimal
  // numbers only.
  while (hex ? static_cast<bool>(in >> std::hex >> h) : static_cast<bool>(in >> x)) {
    if (hex)
      x = static_cast<int64_t>(h);
    else if (x < 0)
      return false;
    n.push_back(x);
  }
  // The loop stops at the end of the line or at a word that is no number, and eof tells the two
  // apart: "counts 5 6 7 z" fails although three numbers were read.
  return in.eof() && n.size() == pocet;
}

}  // namespace

// Looks at the first line only, so true does not promise that the file will load.
bool je_zaloha_kryti(const std::string& cesta) {
  RadkovyVstup in;
  std::string prvni;
  return in.otevri(cesta.c_str()) && in.dalsi(prvni) && prvni == kHlavicka;
}

bool uloz_zalohu_kryti(const ZalohaKryti& z, const std::string& cesta, std::string& proc) {
  AtomickyZapis w(cesta.c_str());
  if (w.soubor() && std::fputs(text_zalohy(z).c_str(), w.soubor()) >= 0 && w.dokonci(true)) return true;
  proc = cesta + " could not be written: " + (w.chyba() ? popis_chyby(w.chyba()) : "write failed");
  return false;
}

// Fills z as it reads, so after a false return z may be half overwritten and only proc is
// meaningful.
bool nacti_zalohu_kryti(const std::string& cesta, ZalohaKryti& z, std::string& proc) {
  RadkovyVstup in;
  if (!in.otevri(cesta.c_str())) return proc = in.chyba(), false;
  std::string r;
  std::vector<int64_t> n;
  // An error of the input itself takes precedence over the complaint about the format, since a
  // failed read shows up in the code below as a missing line.
  auto chyba = [&](const std::string& co) {
    proc = in.chyba().empty() ? cesta + ":" + std::to_string(in.cislo_radku()) + ": " + co : in.chyba();
    return false;
  };
  uint64_t h = kZacatekSouctu;
  // Every line read adds to the sum the closing line is checked against.
  auto dalsi = [&](std::string& radek) {
    if (!in.dalsi(radek)) return false;
    if (radek.rfind("end", 0) != 0) h = soucet_radku(h, radek);
    return true;
  };
  if (!dalsi(r) || r != kHlavicka) return chyba("not a checkpoint of the cover engine");
  if (!dalsi(r) || !cisla(r, "pieces", 1, n, true)) return chyba("expected 'pieces FINGERPRINT'");
  z.otisk_prvku = static_cast<uint64_t>(n[0]);
  if (!dalsi(r) || !cisla(r, "inputs", 9, n) || n[0] > 1)
    return chyba("expected 'inputs' and nine numbers of the region, each 0 or more");
  Vstupy& v = z.vstupy;
  // The same order as text_zalohy prints them in; the two lists must change together.
  int32_t* pole[] = {&v.omezeni,          &v.zacatek_x,        &v.zacatek_y,      &v.konec_x,       &v.konec_y,
                     &v.mezera_zacatek_x, &v.mezera_zacatek_y, &v.mezera_konec_x, &v.mezera_konec_y};
  for (int i = 0; i < 9; ++i) {
    if (n[i] > 1000) return chyba("a region value is too large");
    *pole[i] = static_cast<int32_t>(n[i]);
  }
  if (!dalsi(r) || !(cisla(r, "mode", 3, n) || (cisla(r, "mode", 4, n) && n[3] > 0)) || n[1] > 1 ||
      n[2] > static_cast<int64_t>(PravidloVolby::Predvidave))
    return chyba("expected 'mode MOST NUMBERED RULE' and maybe a SEED above 0");
  z.nejvic_reseni = n[0], z.ocislovat = n[1] == 1, z.pravidlo = static_cast<int>(n[2]);
  z.semeno = n.size() == 4 ? static_cast<uint64_t>(n[3]) : 0;
  if (!dalsi(r)) return chyba("expected 'counts NODES UPDATES SOLUTIONS'");
  z.celo = 0;
  if (r.rfind("front", 0) == 0) {
    if (!cisla(r, "front", 1, n) || n[0] < 1 || n[0] > kNejsirsiCelo)
      return chyba("expected 'front K' with K from 1 to " + std::to_string(kNejsirsiCelo));
    z.celo = static_cast<int>(n[0]);
    if (!dalsi(r)) return chyba("expected 'counts NODES UPDATES SOLUTIONS'");
  }
  z.prorezano = r == "pruned";
  // The solutions need no bound of their own: they are at most the nodes, which are at most 2^60.
  if ((z.prorezano && !dalsi(r)) || !cisla(r, "counts", 3, n) || n[0] > kNejvetsiPocetKryti ||
      n[1] > kNejvetsiPocetKryti || n[2] > n[0])
    return chyba("expected 'counts NODES UPDATES SOLUTIONS', each 0.." + std::to_string(kNejvetsiPocetKryti) +
                 " and no more solutions than nodes");
  z.citace = {n[0], n[1], n[2]};
  // z may hold an earlier checkpoint, whose path and levels must not linger in front of the new
  // ones.
  z.cesta.clear();
  z.odchylky.reset();
  if (!dalsi(r)) return chyba("the file ends before 'end'");
  if (r.rfind("discrepancies", 0) == 0) {
    if (!cisla(r, "discrepancies", 4, n) || n[0] > 1 || n[1] > kNejvicZdarma || n[2] > kNejvyssiMez || n[3] > 1)
      return chyba("expected 'discrepancies COUNTING FREE LIMIT CUT': 0 or 1, a free depth 0.." +
                   std::to_string(kNejvicZdarma) + ", a limit 0.." + std::to_string(kNejvyssiMez) + ", 0 or 1");
    ZalohaKryti::Odchylky o;
    o.jak.pocitani = n[0] == 1 ? PocitaniOdchylek::Poradi : PocitaniOdchylek::Kazda;
    o.jak.zdarma = static_cast<int32_t>(n[1]), o.jak.mez = static_cast<int32_t>(n[2]), o.orezano = n[3] == 1;
    // Rounds begin at limit 0: one for each limit up to the stopped one's, whose nodes are all counted.
    o.uzlu_kol.clear();
    int64_t soucet = 0;
    for (int32_t kolo = 0; kolo <= o.jak.mez; ++kolo) {
      if (!dalsi(r) || !cisla(r, "round", 1, n))
        return chyba("expected 'round N': the nodes of each round up to the limit " + std::to_string(o.jak.mez));
      // Before each addition soucet is at most the checkpoint's nodes, hence at most 2^60, and the
      // clamped term adds no more than that again. The sum stays within 2^61 and cannot overflow,
      // whatever the line says.
      soucet += std::min(n[0], kNejvetsiPocetKryti);
      if (soucet > z.citace.uzlu) return chyba("the rounds' nodes come to more than the checkpoint's");
      o.uzlu_kol.push_back(n[0]);
    }
    if (soucet != z.citace.uzlu) return chyba("the rounds' nodes do not come to the checkpoint's");
    z.odchylky = o;
    if (!dalsi(r)) return chyba("the file ends before 'end'");
  }
  // The first pass takes the line already in r, which was read to see whether a discrepancies line
  // follows the counts; later passes read their own.
  for (bool prvni = true; prvni || dalsi(r); prvni = false) {
    if (r.rfind("end", 0) == 0) {
      if (std::string proc_konce; !over_konec(r, h, proc_konce)) return chyba(proc_konce);
      if (in.dalsi(r)) return chyba("a line after 'end'");
      // Finding no further line can also mean that reading failed, so the input is asked for an
      // error before the checkpoint is accepted.
      return in.chyba().empty() || chyba("");
    }
    // The bound makes the narrowing to 32 bits exact; whether the problem has an option of that
    // number is not checked here.
    if (!cisla(r, "option", 1, n) || n[0] > INT32_MAX) return chyba("expected 'option M' or 'end'");
    if (z.cesta.size() > kPocetPrvku) return chyba("more than 209 options on the path");
    z.cesta.push_back(static_cast<int32_t>(n[0]));
    // Each option brings its own departures line, which keeps urovne as long as cesta, as
    // text_zalohy needs it.
    if (z.odchylky) {
      if (!dalsi(r) || !cisla(r, "departures", 2, n) || n[0] > kPocetPrvku * kNejvyssiMez || n[1] > kPocetPrvku + 1)
        return chyba("expected 'departures D R' after the option of a discrepancy search's level");
      z.odchylky->urovne.push_back({static_cast<int32_t>(n[0]), static_cast<int32_t>(n[1])});
    }
  }
  return chyba("the file ends before 'end'");
}

// Compares the settings one after another and names the first that differs in proc, which is left
// alone when they agree.
bool zaloha_patri(const ZalohaKryti& z, uint64_t otisk_prvku, const Vstupy& v, int64_t nejvic_reseni, bool ocislovat,
                  int pravidlo, uint64_t semeno, int celo, std::string& proc) {
  if (z.otisk_prvku != otisk_prvku) return proc = "the checkpoint belongs to another piece file", false;
  Vstupy a = z.vstupy, b = v;
  // The file does not hold these two fields, so they are made equal to keep them out of the
  // comparison of the whole struct.
  a.prvni_bod_x = b.prvni_bod_x, a.prvni_bod_y = b.prvni_bod_y;
  if (a.omezeni != 1 && b.omezeni != 1) a = b;  // the region is not read on the whole board
  if (!(a == b)) return proc = "the checkpoint was made with other --restrict, --region or --gaps options", false;
  if (z.nejvic_reseni != nejvic_reseni || z.ocislovat != ocislovat)
    return proc = "the checkpoint was made with another --all or --solutions choice", false;
  if (z.pravidlo != pravidlo) return proc = "the checkpoint was made with another item rule", false;
  if (z.celo != celo)
    return proc = z.celo == 0 ? std::string("the checkpoint was made without --front: leave it out")
                              : "the checkpoint was made with --front " + std::to_string(z.celo),
           false;
  if (z.semeno != semeno)
    return proc = "the checkpoint was made with another --seed (" + std::to_string(z.semeno) + ")", false;
  return true;
}

}  // namespace tilesmith
