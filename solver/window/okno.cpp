/*
 * Creates the solver window, hands it the thread count and snapshot settings, and only then enters
 * the message loop that can start a search.
 */
#include "solver/window/okno.h"

#include <exception>

#include "gui/application.h"
#include "solver/window/Unit1.h"

namespace tilesmith {

int spust_okno(int argc, char** argv, int vlaken, const VolbySnimku& snimky, bool deska) {
  TApplication app(argc, argv);
  // Remains 1 when an exception cuts the start or the loop short.
  int kod = 1;
  try {
    app.Initialize();
    app.Title = "Tessaris";
    Form1 = app.CreateForm<TForm1>();
    Form1->nastav_vlakna(vlaken);
    Form1->nastav_snimky(snimky);
    if (deska) Form1->ukaz_desku();
    kod = app.Run();
  } catch (const std::exception& chyba) {
    TApplication::ShowException(chyba);
  }
  Form1 = nullptr;
  return kod;
}

}  // namespace tilesmith
