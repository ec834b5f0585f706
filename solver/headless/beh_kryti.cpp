#include "solver/headless/beh_kryti.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "solver/board/matice.h"
#include "solver/cover/zaloha_kryti.h"
#include "solver/cover/zapis_reseni.h"
#include "solver/headless/postup.h"
#include "solver/headless/runner.h"
#include "solver/pieces/prvky.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/jednotka.h"

namespace tilesmith {
namespace {

constexpr PravidloVolby kPravidlo = PravidloVolby::Okraj;

// Solution files as they are found, the progress line, and the stop.
class BehKryti : public PozorovatelKryti {
 public:
  BehKryti(const Resitel& r, const VolbyBehu& v) : r_(r), v_(v) {}

  bool reseni(std::span<const int32_t> moznosti) override {
    const int64_t n = r_.citace().reseni;
    if (v_.ocislovat)
      uloz(moznosti, "cover_" + std::to_string(n) + ".txt");
    else if (n == 1)
      uloz(moznosti, kVychoziReseni);
    return v_.nejvic_reseni == 0 || n < v_.nejvic_reseni;
  }

  bool pokracovat() override {
    if (TerminalHost::zastavit || (v_.max_kroku > 0 && r_.citace().uzlu >= v_.max_kroku)) return false;
    const auto ted = Hodiny::now();
    if (!v_.tiche && ted - posledni_ >= std::chrono::seconds(1)) vypis_postup(ted);
    return true;
  }

  double sekund() const { return std::chrono::duration<double>(Hodiny::now() - start_).count(); }
  bool vse_zapsano() const { return vse_zapsano_; }
  const std::string& prvni_soubor() const { return prvni_; }

 private:
  using Hodiny = std::chrono::steady_clock;

  void uloz(std::span<const int32_t> moznosti, const std::string& jmeno) {
    const std::string chyba = uloz_reseni(r_.kryti(), moznosti, jmeno);
    if (chyba.empty()) {
      if (prvni_.empty()) prvni_ = jmeno;
      std::printf("stored solution %s\n", jmeno.c_str());
    } else {
      // Found work is never lost: the lines go to the standard output instead.
      vse_zapsano_ = false;
      std::printf("not written: %s; its lines:\n", chyba.c_str());
      zapis_umisteni(r_.kryti(), moznosti, stdout);
    }
    std::fflush(stdout);
  }

  void vypis_postup(Hodiny::time_point ted) {
    const double dt = std::chrono::duration<double>(ted - posledni_).count();
    const CitaceKryti& c = r_.citace();
    std::fprintf(stderr, "%12lld nodes  %10.0f updates/s  level %3zu  %lld solutions  explored %.3g%%\n",
                 static_cast<long long>(c.uzlu), dt > 0 ? (c.aktualizaci - aktualizaci_) / dt : 0.0,
                 r_.pozice().size(), static_cast<long long>(c.reseni), 100 * r_.prozkoumano());
    posledni_ = ted;
    aktualizaci_ = c.aktualizaci;
  }

  const Resitel& r_;
  const VolbyBehu& v_;
  Hodiny::time_point start_ = Hodiny::now(), posledni_ = start_;
  int64_t aktualizaci_ = 0;
  bool vse_zapsano_ = true;
  std::string prvni_;
};

uint64_t otisk_souboru(const char* jmeno) {
  std::ifstream in(jmeno, std::ios::binary);
  std::ostringstream obsah;
  obsah << in.rdbuf();
  return otisk(obsah.str());
}

// The checkpoint to go on from, when --resume names one; false after an error.
bool zaloha_ze_souboru(const VolbyBehu& v, uint64_t otisk_prvku, ZalohaKryti& z) {
  if (v.obnovit.empty()) return true;
  std::string proc;
  if (!je_zaloha_kryti(v.obnovit)) {
    proc = v.obnovit + " is no checkpoint of the cover engine (--engine cover resumes only from those)";
  } else if (nacti_zalohu_kryti(v.obnovit, z, proc)) {
    proc = zaloha_nepatri(z, otisk_prvku, v.vstupy, v.nejvic_reseni, v.ocislovat, static_cast<int>(kPravidlo));
  }
  if (proc.empty()) return true;
  std::fprintf(stderr, "tilesmith: not started: %s; nothing was written\n", proc.c_str());
  return false;
}

int vysledek(const Resitel& r, const BehKryti& beh, KonecKryti konec, const VolbyBehu& v, const std::string& slozka) {
  const CitaceKryti& c = r.citace();
  const auto uzlu = static_cast<long long>(c.uzlu), reseni = static_cast<long long>(c.reseni);
  const double s = beh.sekund();
  int kod = reseni > 0 ? kBehHotovo : kBehVycerpano;
  if (konec == KonecKryti::Zastaveno) {
    kod = kBehZastaveno;
    ZalohaKryti z;
    z.otisk_prvku = otisk_souboru(kSouborPrvku);
    z.vstupy = v.vstupy, z.nejvic_reseni = v.nejvic_reseni, z.ocislovat = v.ocislovat, z.pravidlo = static_cast<int>(kPravidlo);
    z.citace = c;
    z.cesta.assign(r.pozice().begin(), r.pozice().end());
    const std::string chyba = uloz_zalohu_kryti(z, v.zaloha);
    if (chyba.empty())
      std::printf("checkpoint: %s/%s; go on with --engine cover --resume %s\n", slozka.c_str(), v.zaloha.c_str(),
                  v.zaloha.c_str());
    else
      std::printf("checkpoint NOT written: %s\n", chyba.c_str()), kod = kBehNezapsano;
  }
  if (!beh.vse_zapsano()) kod = kBehNezapsano;
  const char* jak = konec == KonecKryti::Zastaveno ? "stopped" : "every choice tried";
  if (v.nejvic_reseni == 0)
    std::printf("solutions: %lld%s (%s after %lld nodes in %.1f s)\n", reseni,
                konec == KonecKryti::Zastaveno ? " so far" : "", jak, uzlu, s);
  else if (reseni > 0)
    std::printf("%lld solution%s found after %lld nodes in %.1f s; the first is in %s/%s%s\n", reseni,
                reseni > 1 ? "s" : "", uzlu, s, slozka.c_str(), beh.prvni_soubor().c_str(),
                konec == KonecKryti::Zastaveno ? "; stopped before the rest" : "");
  else
    std::printf("no solution%s after %lld nodes in %.1f s\n", konec == KonecKryti::Zastaveno ? " yet: stopped" : ": every choice tried", uzlu, s);
  std::fflush(stdout);
  return kod;
}

}  // namespace

int spust_kryti(const VolbyBehu& volby, const std::string& slozka) {
  auto s = std::make_unique<Stav>();
  napln_matici(*s);
  if (nacti_prvky(*s) != 0) {
    std::fprintf(stderr, "tilesmith: not started: the piece file %s cannot be read; nothing was written\n",
                 kSouborPrvku);
    return kBehChyba;
  }
  ZalohaKryti z;
  if (!zaloha_ze_souboru(volby, otisk_souboru(kSouborPrvku), z)) return kBehChyba;
  const Kryti k = zakoduj(*s, plocha_ze_vstupu(volby.vstupy));
  Resitel r(k, kPravidlo);
  if (const std::string chyba = r.nastav(z.cesta); !chyba.empty()) {
    std::fprintf(stderr, "tilesmith: not started: %s: %s; nothing was written\n", volby.obnovit.c_str(),
                 chyba.c_str());
    return kBehChyba;
  }
  r.nastav_citace(z.citace);
  BehKryti beh(r, volby);
  const KonecKryti konec = r.hledej(beh);
  return vysledek(r, beh, konec, volby, slozka);
}

}  // namespace tilesmith
