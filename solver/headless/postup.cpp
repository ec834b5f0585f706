#include "solver/headless/postup.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>

#include "puzzle/files/atomicky_zapis.h"
#include "solver/search/reseni_soubor.h"

namespace tilesmith {

void TerminalHost::obcas(const Motor&) {
  if (zivy_ && Hodiny::now() - posledni_zivy_ >= zivy_kazdych_) zapis_zivy();
}

void TerminalHost::sledovat(const std::string& soubor, double sekund) {
  zivy_ = soubor;
  zivy_kazdych_ = std::chrono::duration_cast<Hodiny::duration>(std::chrono::duration<double>(sekund));
}

void TerminalHost::zapis_zivy() {
  posledni_zivy_ = Hodiny::now();
  // Superseded within seconds: no need to wait for the disk.
  AtomickyZapis zapis(zivy_->c_str());
  if (zapis.soubor() && zapis_radky(s_, zapis.soubor()) && zapis.dokonci(false)) return;
  if (zivy_chyba_) return;  // said once; later writes are tried all the same
  zivy_chyba_ = true;
  std::fprintf(stderr, "tilesmith: the live board %s could not be written: %s\n", zivy_->c_str(),
               popis_chyby(zapis.chyba() ? zapis.chyba() : EIO));
}

void TerminalHost::file_saved(const char* name, bool written) {
  soubory_.uloz(s_, name, written);
  if (!written) return;
  if (std::strncmp(name, "var_", 4) == 0) {
    std::printf("stored filling %s\n", name);
    std::fflush(stdout);
  } else if (std::strncmp(name, "res_", 4) == 0 && !snimky_.zapsan(name)) {
    std::fprintf(stderr, "tilesmith: the older snapshot %s could not be removed: %s\n", snimky_.odstraneny(),
                 std::strerror(snimky_.chyba()));
  }
}

std::string souhrn_vyplni(const std::vector<std::string>& vyplne) {
  constexpr std::size_t kNaKraji = 5;
  std::string text;
  for (std::size_t i = 0; i < vyplne.size(); ++i) {
    if (vyplne.size() > 4 * kNaKraji && i == kNaKraji) {
      text += " ... (" + std::to_string(vyplne.size() - 2 * kNaKraji) + " more) ...";
      i = vyplne.size() - kNaKraji;
    }
    text += " " + vyplne[i];
  }
  return text;
}

void TerminalHost::vypis(const Motor& motor, Hodiny::time_point ted, double dt) {
  const PostupMotoru p = motor.postup();
  if (!kroku_pri_vypisu_) kroku_pri_vypisu_ = p.kroku_celkem - p.kroku_behu;
  const double rychlost = dt > 0 ? (p.kroku_celkem - *kroku_pri_vypisu_) / dt : 0;
  // Units on threads (a checkpoint goes on there even with one): no one stack shows the search.
  if (p.vlaken > 1 || motor.zacatek() == ZacatekBehu::ZeZalohy)
    vypis_vlakna(ted, p, rychlost);
  else
    vypis_prozkoumano(ted, p, rychlost);
  std::fputc('\n', stderr);
  kroku_pri_vypisu_ = p.kroku_celkem;
}

// The explored share of the whole search, this run's part of it and what is
// left, in the same terms; the time left once it has settled; then where the
// stack stands.
void TerminalHost::vypis_prozkoumano(Hodiny::time_point ted, const PostupMotoru& p, double rychlost) {
  const double prvni_kus = prozkoumano(s_, &sloty_).prvni_kus;
  std::fprintf(stderr, "this run: %lld iterations, %.0f it/s, ", static_cast<long long>(p.kroku_behu), rychlost);
  vypis_podily(ted, p, false);
  std::fprintf(stderr, " | stack: %d pieces placed, first piece %d (%.4f%% of its tree explored)", s_.stupen,
               s_.prvni_prvek, 100 * prvni_kus);
  if (s_.omezeni == 1 && s_.nejmensi_zbytek < kZadnyZbytek)
    std::fprintf(stderr, ", best remaining %d", s_.nejmensi_zbytek);
}

// Each thread stands at a stack of its own; the one search stands where the
// first unit not done has got to, so the share is a lower bound.
void TerminalHost::vypis_vlakna(Hodiny::time_point ted, const PostupMotoru& p, double rychlost) {
  const long long predtim = p.kroku_celkem - p.kroku_behu;
  std::fprintf(stderr, "this run: %lld iterations, %.0f it/s on %d thread%s, ", static_cast<long long>(p.kroku_behu),
               rychlost, p.vlaken, p.vlaken == 1 ? "" : "s");
  vypis_podily(ted, p, true,
               std::to_string(p.kroku_celkem) + " iterations (" + std::to_string(predtim) + " before this run), ");
}

// "explored A% | in all: explored B%, C% left, about T left": the same
// terms for this run and in all.
void TerminalHost::vypis_podily(Hodiny::time_point ted, const PostupMotoru& p, bool nejmene,
                                const std::string& v_celku) {
  const char* kolik = nejmene ? "at least " : "";
  const double celkem = p.prozkoumano, na_zacatku = p.prozkoumano_na_zacatku;
  std::fprintf(stderr, "explored %s%.4f%% | in all: %sexplored %s%.4f%%, %.4f%% left", kolik,
               100 * std::max(0.0, celkem - (na_zacatku >= 0 ? na_zacatku : celkem)), v_celku.c_str(), kolik,
               100 * celkem, 100 * (1 - celkem));
  const double zbyva = na_zacatku >= 0 ? tempo_.zbyva(std::chrono::duration<double>(ted - start_).count(), celkem) : -1;
  if (zbyva >= 0)
    std::fprintf(stderr, ", about %s left", doba(zbyva).c_str());
  else
    std::fprintf(stderr, ", time left not settled yet");
}

}  // namespace tilesmith
