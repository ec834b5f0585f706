#include "zobrazeni.h"

#include "cteni.h"
#include "kresleni.h"
#include "natoceni.h"

#include <QFile>

TVysledky* Vysledky = nullptr;

TVysledky::TVysledky() : Button1(*this), OpenDialog1(this) {
    SetCaption(QStringLiteral("Vysledky"));
    SetPosition(107, 2);
    SetOuterSize(574, 566);
    SetFont(QStringLiteral("MS Sans Serif"), 11);

    Button1.SetBounds(70, 504, 425, 25);
    Button1.SetCaption(QStringLiteral("Vyber a zobraz rešení"));
    Button1.SetTabOrder(0);
    Button1.OnClick = [this] { Button1Click(); };

    OpenDialog1.Filter = QStringLiteral("Textové soubory *.txt|*.txt|Všechny soubory *.*|*.*");
}

void TVysledky::FormCreate() {
    Seznam_bunek.clear();
    Seznam_umisteni.clear();
    Nacti_prvky();
}

void TVysledky::FormDestroy() {
    while (!Seznam_umisteni.empty())
        Seznam_umisteni.pop_back();
    while (!Seznam_bunek.empty())
        Seznam_bunek.pop_back();
    Seznam_umisteni.shrink_to_fit();
    Seznam_bunek.shrink_to_fit();
}

void TVysledky::Nacti_prvky() { tileview::Nacti_bunky("zdroj.txt", Seznam_bunek); }

void TVysledky::Nacti_reseni() {
    tileview::Nacti_umisteni(QFile::encodeName(OpenDialog1.FileName).toStdString(), Seznam_umisteni);
}

tileview::Natoceny_prvek TVysledky::Napln_prvek(std::int32_t prvek, std::int32_t natoceni) const {
    return tileview::Napln_prvek(Seznam_bunek, prvek, natoceni);
}

void TVysledky::Vykresli(std::int32_t x, std::int32_t y, std::int32_t kod, std::int32_t barva) {
    tileview::Vykresli(Canvas(), x, y, kod, static_cast<TColor>(barva));
}

// An error while reading ends the click before anything is drawn; the
// application shows it.
void TVysledky::Button1Click() {
    if (OpenDialog1.Execute())
        Nacti_reseni();
    tileview::Vykresli_reseni(Canvas(), Seznam_bunek, Seznam_umisteni);
}
