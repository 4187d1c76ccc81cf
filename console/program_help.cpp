#include "console/program_help.h"

#include "platform/platform.h"

const std::string_view LINE_INPUT_KEYS_HELP =
    "Un rând tastat (cel mult 126 de caractere) se încheie cu Enter:\n"
    "  Backspace sau Ctrl-S  șterge ultimul caracter\n"
    "  Esc sau Ctrl-A        șterge tot rândul\n"
    "  Ctrl-D                aduce înapoi un caracter din rândul de dinainte\n"
    "  Ctrl-F                aduce înapoi tot restul rândului de dinainte\n"
    "  Săgețile, Tab și tastele funcționale nu fac nimic.\n";

const std::string_view SCREEN_HELP =
    "Ecranul are 80 de coloane și 25 de rânduri, în colțul din stânga sus al\n"
    "ferestrei; într-o fereastră mai mică se vede numai un anunț (programul merge\n"
    "mai departe), iar ecranul revine când fereastra e mărită.\n";

bool help_requested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") return true;
    }
    return false;
}

int show_help(std::string_view text) { return write_standard_output(text) & 0xFF; }
