/*
 * Tests the ten coordinates of a run's inputs against the board matrix, words the first failure
 * for the command line, and, as a separate step that checks nothing itself, copies the inputs into
 * the state.
 */
#include "puzzle/state/vstupy.h"

namespace tilesmith {

std::optional<VstupMimo> vstup_mimo(const Vstupy& v) {
  // Last valid indices, 31 and 54; both ends are inclusive, so frame cells pass.
  const int32_t r = kRadkuMatice - 1, c = kSloupcuMatice - 1;
  const VstupMimo meze[] = {
      {Vstup::ZacatekX, v.zacatek_x, 0, r},
      {Vstup::ZacatekY, v.zacatek_y, 0, c},
      {Vstup::KonecX, v.konec_x, 0, r},
      {Vstup::KonecY, v.konec_y, 0, c},
      {Vstup::MezeraZacatekX, v.mezera_zacatek_x, 0, r},
      {Vstup::MezeraZacatekY, v.mezera_zacatek_y, 0, c},
      {Vstup::MezeraKonecX, v.mezera_konec_x, 0, r},
      {Vstup::MezeraKonecY, v.mezera_konec_y, 0, c},
      {Vstup::PrvniBodX, v.prvni_bod_x, 0, r},
      {Vstup::PrvniBodY, v.prvni_bod_y, 0, c},
  };
  // With several values out of range, table order decides which one is reported.
  for (const VstupMimo& m : meze)
    if (m.hodnota < m.od || m.hodnota > m.po) return m;
  return std::nullopt;
}

bool zkontroluj_vstupy(const Vstupy& v, std::string& proc) {
  const std::optional<VstupMimo> m = vstup_mimo(v);
  if (!m) return true;
  // Indexed by the Vstup value, so the texts must keep the enum's order.
  static constexpr const char* kVolby[] = {"--region ZX", "--region ZY", "--region KX", "--region KY", "--gaps MZX",
                                           "--gaps MZY",  "--gaps MKX",  "--gaps MKY",  "--first X",   "--first Y"};
  // A konec_x of 32 gives "--region KX is 32; it must lie in 0..31".
  proc = std::string(kVolby[static_cast<int>(m->vstup)]) + " is " + std::to_string(m->hodnota) + "; it must lie in " +
         std::to_string(m->od) + ".." + std::to_string(m->po);
  return false;
}

// Writes only the input copies; omezeni passes through without a range test in vstup_mimo.
void nastav_vstupy(Stav& s, const Vstupy& v) {
  s.omezeni = v.omezeni;
  s.zacatek_x = v.zacatek_x;
  s.zacatek_y = v.zacatek_y;
  s.konec_x = v.konec_x;
  s.konec_y = v.konec_y;
  s.mezera_zacatek_x = v.mezera_zacatek_x;
  s.mezera_zacatek_y = v.mezera_zacatek_y;
  s.mezera_konec_x = v.mezera_konec_x;
  s.mezera_konec_y = v.mezera_konec_y;
  s.prvni_bod_x = v.prvni_bod_x;
  s.prvni_bod_y = v.prvni_bod_y;
}

}  // namespace tilesmith
