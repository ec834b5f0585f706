#pragma once

#include "gui/button.h"
#include "gui/form.h"
#include "gui/opendialog.h"
#include "zaznamy.h"

#include <cstdint>
#include <vector>

// The viewer's window: one button that picks a solution file and draws it
// over the board's outline.
class TVysledky : public TForm {
public:
    TVysledky();

    TButton Button1;
    TOpenDialog OpenDialog1;

    // Every cell of every piece, read once at start; the placements of the
    // solution chosen last. The window owns both.
    std::vector<tileview::Bunka> Seznam_bunek;
    std::vector<tileview::Umisteni> Seznam_umisteni;

    // Reads zdroj.txt from the current folder into Seznam_bunek.
    void Nacti_prvky();
    // Replaces Seznam_umisteni by the file chosen in OpenDialog1.
    void Nacti_reseni();
    tileview::Natoceny_prvek Napln_prvek(std::int32_t prvek, std::int32_t natoceni) const;
    void Vykresli(std::int32_t x, std::int32_t y, std::int32_t kod, std::int32_t barva);

    void Button1Click();

protected:
    void FormCreate() override;
    void FormDestroy() override;
};

// The application's main window.
extern TVysledky* Vysledky;
