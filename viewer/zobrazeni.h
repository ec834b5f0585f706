#pragma once

#include "gui/button.h"
#include "gui/form.h"
#include "gui/opendialog.h"
#include "zaznamy.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// The viewer's window: one button that picks a solution file and draws it
// over the board's outline. The title names the solution and the piece file
// the picture is drawn from. The O key switches the pieces' outlines.
class TVysledky : public TForm {
public:
    TVysledky();

    TButton Button1;
    TOpenDialog OpenDialog1;

    // Every cell of every piece and the placements of the solution chosen
    // last. The window owns both.
    std::vector<tileview::Bunka> Seznam_bunek;
    std::vector<tileview::Umisteni> Seznam_umisteni;

    // The files the lists come from, as absolute paths (Soubor_reseni is
    // empty before the first choice), and whether a read stopped early and
    // left a list with only the lines before the error.
    QString Soubor_bunek;
    QString Soubor_reseni;
    bool Bunky_neuplne = false;
    bool Umisteni_neuplne = false;

    // Reads Soubor_bunek into Seznam_bunek, which it empties first.
    void Nacti_prvky();
    // Replaces Seznam_umisteni by the file chosen in OpenDialog1.
    void Nacti_reseni();
    tileview::Natoceny_prvek Napln_prvek(std::int32_t prvek, std::int32_t natoceni) const;
    void Vykresli(std::int32_t x, std::int32_t y, std::int32_t kod, std::int32_t barva);

    void Button1Click();

    // Whether pieces are drawn with their outlines; the O key switches it and
    // redraws what was drawn last.
    bool Obrysy = false;

    // At most this many skipped lines are listed in a message; the rest are
    // counted (all of them are on the error stream).
    static constexpr int kNejviceHlaseni = 10;

protected:
    void FormCreate() override;
    void FormDestroy() override;
    bool FormKeyDown(int key) override;

private:
    // Reads the solution just chosen and, when it needs another piece file
    // than the one read, that piece file. Errors are collected, not thrown.
    void nacti_volbu();
    void nacti(void (TVysledky::*cteni)(), bool& neuplne);
    void nastav_titulek();
    // Shows what this handler ran into in one message: the errors, followed
    // by po_chybe, then the skipped lines.
    void ukaz_hlaseni(const QString& po_chybe);

    bool nakresleno_ = false;  // a solution (or the empty board) is on the canvas
    std::vector<std::string> chyby_;
    std::vector<std::string> preskocene_;
};

// The application's main window.
extern TVysledky* Vysledky;
