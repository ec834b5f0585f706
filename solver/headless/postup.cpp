#include "solver/headless/postup.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>

#include "puzzle/files/atomicky_zapis.h"
#include "solver/search/reseni_soubor.h"

namespace tilesmith {

volatile std::sig_atomic_t TerminalHost::zastavit = 0;

void TerminalHost::process_messages() {
  // Where this run started (its first call): a resumed run's rate and share
  // count only its own work, and so does the iteration limit on threads.
  if (!kroku_na_zacatku_) [[unlikely]] {
    // On threads the count may hold the splitter's own iterations already: this run's.
    kroku_na_zacatku_ = kroku_pri_vypisu_ = na_vlaknech() && !ze_zalohy_ ? 0 : s_.pocet_kroku;
    if (!tiche_ && !ze_zalohy_) prozkoumano_na_zacatku_ = prozkoumano(s_, &sloty_).celkem;
  }
  const int64_t pred_behem = ze_zalohy_ ? *kroku_na_zacatku_ : 0;  // a checkpoint's count holds the runs before
  if (zastavit || (max_kroku_ > 0 && s_.pocet_kroku - pred_behem >= max_kroku_)) s_.bezi = 0;
  // The clock is read only every 4096 iterations: it costs more than an iteration.
  if (ze_zalohy_ && !prozkoumano_na_zacatku_ && prozkoumano_vlaken_ > 0) prozkoumano_na_zacatku_ = prozkoumano_vlaken_;
  if ((tiche_ && !zivy_) || (!na_vlaknech() && (s_.pocet_kroku & 4095) != 0)) return;
  const auto ted = Hodiny::now();
  if (!tiche_ && ted - posledni_vypis_ >= std::chrono::seconds(1)) vypis_postup();
  if (zivy_ && ted - posledni_zivy_ >= zivy_kazdych_) zapis_zivy();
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

double TerminalHost::sekund() const { return std::chrono::duration<double>(Hodiny::now() - start_).count(); }

void TerminalHost::vypis_postup() {
  const auto ted = Hodiny::now();
  const double dt = std::chrono::duration<double>(ted - posledni_vypis_).count();
  const double rychlost = dt > 0 ? (s_.pocet_kroku - kroku_pri_vypisu_) / dt : 0;
  const long long celkem = s_.pocet_kroku, predtim = *kroku_na_zacatku_;
  if (na_vlaknech())
    vypis_vlakna(ted, celkem - predtim, predtim, rychlost);
  else
    vypis_prozkoumano(ted, celkem - predtim, rychlost);
  std::fputc('\n', stderr);
  posledni_vypis_ = ted;
  kroku_pri_vypisu_ = s_.pocet_kroku;
}

// The explored share of the whole search, this run's part of it and what is
// left, in the same terms; the time left once it has settled; then where the
// stack stands.
void TerminalHost::vypis_prozkoumano(Hodiny::time_point ted, long long kroku, double rychlost) {
  const Prozkoumano p = prozkoumano(s_, &sloty_);
  std::fprintf(stderr, "this run: %lld iterations, %.0f it/s, ", kroku, rychlost);
  vypis_podily(ted, p.celkem);
  std::fprintf(stderr, " | stack: %d pieces placed, first piece %d (%.4f%% of its tree explored)", s_.stupen,
               s_.prvni_prvek, 100 * p.prvni_kus);
  if (s_.omezeni == 1 && s_.nejmensi_zbytek < kZadnyZbytek)
    std::fprintf(stderr, ", best remaining %d", s_.nejmensi_zbytek);
}

// Each thread stands at a stack of its own; the one search stands where the
// first unit not done has got to, so the share is a lower bound.
void TerminalHost::vypis_vlakna(Hodiny::time_point ted, long long kroku, long long predtim, double rychlost) {
  std::fprintf(stderr, "this run: %lld iterations, %.0f it/s on %d thread%s, ", kroku, rychlost, vlaken_,
               vlaken_ == 1 ? "" : "s");
  vypis_podily(ted, prozkoumano_vlaken_,
               std::to_string(kroku + predtim) + " iterations (" + std::to_string(predtim) + " before this run), ");
}

// "explored A% | in all: explored B%, C% left, about T left": the same
// terms for this run and in all. On threads the shares are lower bounds.
void TerminalHost::vypis_podily(Hodiny::time_point ted, double celkem, const std::string& v_celku) {
  const char* nejmene = na_vlaknech() ? "at least " : "";
  std::fprintf(stderr, "explored %s%.4f%% | in all: %sexplored %s%.4f%%, %.4f%% left", nejmene,
               100 * std::max(0.0, celkem - prozkoumano_na_zacatku_.value_or(celkem)), v_celku.c_str(), nejmene,
               100 * celkem, 100 * (1 - celkem));
  const double zbyva =
      prozkoumano_na_zacatku_ ? tempo_.zbyva(std::chrono::duration<double>(ted - start_).count(), celkem) : -1;
  if (zbyva >= 0)
    std::fprintf(stderr, ", about %s left", doba(zbyva).c_str());
  else
    std::fprintf(stderr, ", time left not settled yet");
}

}  // namespace tilesmith
