#include "cteni.h"
#include "gui/application.h"
#include "vystup.h"
#include "zobrazeni.h"

#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <iostream>
#include <string>

namespace {

int exportPicture(int argc, char** argv, const std::string& out, const std::string& solution,
                  const std::string& pieces) {
    // No window is shown, so no display is needed either.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        tileview::Uloz_obraz(out, solution, pieces);
    } catch (const std::exception& error) {
        std::cerr << "tileview: error: " << error.what() << '\n';
        return 1;
    }
    return 0;
}

int openWindow(int argc, char** argv) {
    TApplication app(argc, argv);
    app.Initialize();
    Vysledky = app.CreateForm<TVysledky>();
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Shows a solution of the tiling puzzle: the board's outline and every placed piece in a\n"
                 "colour of its own. Without options it opens its window, which reads zdroj.txt from the\n"
                 "current folder and draws the solution file chosen with its button."};
    std::string out;
    std::string solution;
    std::string pieces = "zdroj.txt";
    CLI::Option* exportOption =
        cli.add_option("--export", out,
                       "Draw SOLUTION into the picture file OUT (.png) without opening a window, "
                       "then exit")
            ->type_name("OUT");
    cli.add_option("solution", solution, "Solution file to draw: one placement per line (with --export)")
        ->type_name("SOLUTION")
        ->needs(exportOption);
    cli.add_option("--pieces", pieces, "Piece file (with --export)")
        ->type_name("PIECEFILE")
        ->capture_default_str()
        ->needs(exportOption);
    cli.footer("Exit status: 0 on success; 1 when a file cannot be read or written or holds a field that\n"
               "is not an integer. Lines that are not four integers separated by single spaces are\n"
               "skipped and reported on the standard error stream.");
    CLI11_PARSE(cli, argc, argv);

    if (exportOption->count() > 0) {
        if (solution.empty()) {
            std::cerr << "tileview: error: --export needs a SOLUTION file\n";
            return 1;
        }
        return exportPicture(argc, argv, out, solution, pieces);
    }
    return openWindow(argc, argv);
}
