#include "viewer/sledovani.h"
#include "puzzle/files/hlavicky.h"

#include "puzzle/files/kontrolni_soucet.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/files/soubor_prvku.h"

#include <filesystem>
#include <system_error>

namespace tileview {

namespace {

// Every file watched is opened without waiting and only as a regular file:
// a FIFO put at its name would otherwise freeze the window for good.
bool Je_zaloha(const std::string& soubor) {
  return tilesmith::prvni_radek(soubor.c_str()) == tilesmith::hlavicka(kHlavickaZalohyJednotky);
}

// A solution file as the search writes it: placements of four integers, each
// line ended. Anything else is damage (garbage, or a file cut mid-line by a
// writer that does not rename), and the whole file is refused, so that no
// partial board is drawn as if it were the stack.
bool Nacti_reseni_cele(const std::string& soubor, std::vector<Umisteni>& seznam, std::string& proc) {
  tilesmith::RadkovyVstup vstup;
  if (!vstup.otevri(soubor.c_str())) return proc = vstup.chyba(), false;
  const std::string jmeno = tilesmith::citelne(soubor, 4096);
  for (std::string radek; vstup.dalsi(radek);) {
    const std::string kde = jmeno + ":" + std::to_string(vstup.cislo_radku()) + ": ";
    if (vstup.bez_konce_radku()) return proc = kde + "damaged: the file ends in the middle of a line", false;
    const Radek r = Rozloz_radek(radek);
    if (r.druh != Radek::Druh::Platny)
      return proc = kde + "damaged: '" + tilesmith::citelne(radek) + "' is no placement of four integers", false;
    seznam.push_back(Umisteni{r.hodnoty[0], r.hodnoty[1], r.hodnoty[2], r.hodnoty[3]});
  }
  proc = vstup.chyba();
  return proc.empty();
}

// "WORD N" with 0 <= N <= 209 (a stack holds at most the 209 pieces).
bool Pocet_za(const std::string& radek, const std::string& slovo, int& pocet) {
  if (radek.rfind(slovo + " ", 0) != 0) return false;
  const std::string cislo = radek.substr(slovo.size() + 1);
  if (cislo.empty() || cislo.size() > 3 || cislo.find_first_not_of("0123456789") != std::string::npos) return false;
  pocet = std::stoi(cislo);
  return pocet <= 209;
}

bool Nacti_zalohu(const std::string& soubor, std::vector<Umisteni>& seznam, std::string& proc) {
  tilesmith::RadkovyVstup vstup;
  if (!vstup.otevri(soubor.c_str())) return proc = vstup.chyba(), false;
  const std::string jmeno = tilesmith::citelne(soubor, 4096);
  auto chyba = [&](const std::string& co) {
    proc = jmeno + ":" + std::to_string(vstup.cislo_radku()) + ": " + co;
    return false;
  };
  std::vector<std::string> radky;
  for (std::string radek; vstup.dalsi(radek);) radky.push_back(radek);
  if (!vstup.chyba().empty()) return proc = vstup.chyba(), false;
  std::size_t start = radky.size();
  for (std::size_t i = 0; i < radky.size(); ++i)
    if (radky[i].rfind("start ", 0) == 0) start = i;
  if (start == radky.size()) return chyba("no 'start' record: not a checkpoint of a work unit");
  std::size_t i = start + 1;
  for (const char* cast : {"replayed", "placed"}) {
    int pocet = 0;
    if (i >= radky.size() || !Pocet_za(radky[i], cast, pocet))
      return proc = jmeno + ":" + std::to_string(i + 1) + ": expected '" + cast + " N' after 'start'", false;
    for (int k = 1; k <= pocet; ++k) {
      const Radek r = i + k < radky.size() ? Rozloz_radek(radky[i + k]) : Radek{};
      if (r.druh != Radek::Druh::Platny)
        return proc = jmeno + ":" + std::to_string(i + k + 1) + ": expected a placement of four integers", false;
      seznam.push_back(Umisteni{r.hodnoty[0], r.hodnoty[1], r.hodnoty[2], r.hodnoty[3]});
    }
    i += pocet + 1;
  }
  // Cut short by a writer that does not rename: the stack may be whole, the file is not.
  if (radky.back().rfind("end", 0) != 0 || vstup.bez_konce_radku())
    return chyba("damaged: the checkpoint does not end with its 'end' line");
  // A bare "end" was written before checkpoints carried their sum; it still draws.
  if (radky.back() != "end") {
    uint64_t h = tilesmith::kZacatekSouctu;
    for (std::size_t k = 0; k + 1 < radky.size(); ++k) h = tilesmith::soucet_radku(h, radky[k]);
    if (std::string konec; !tilesmith::over_konec(radky.back(), h, konec)) return chyba("damaged: " + konec);
  }
  return true;
}

}  // namespace

bool Nacti_sledovane(const std::string& soubor, std::vector<Umisteni>& seznam, std::string& proc) {
  seznam.clear();
  return Je_zaloha(soubor) ? Nacti_zalohu(soubor, seznam, proc) : Nacti_reseni_cele(soubor, seznam, proc);
}

std::string Soubor_prvku_ke_sledovani(const std::string& soubor) {
  namespace fs = std::filesystem;
  const fs::path cesta(soubor);
  const fs::path slozka = cesta.parent_path();
  if (cesta.extension() == ".checkpoint" && slozka.filename() == "units") {
    const fs::path prace = slozka.parent_path() / kSouborPrvku;
    std::error_code ec;
    if (fs::symlink_status(prace, ec).type() != fs::file_type::not_found) return prace.string();
  }
  return Soubor_prvku_k(soubor);
}

}  // namespace tileview
