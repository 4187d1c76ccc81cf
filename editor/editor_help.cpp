#include "editor/editor_help.h"

#include "console/error_meanings.h"
#include "console/program_help.h"
#include "editor/bank_backup.h"

namespace {

std::string layout_text(const EditorBuild& build) {
    const RecordLayout& layout = *build.layout;
    std::string kind = &layout == &STANDARD_RECORD ? "standard" : "late";
    return "Înregistrări " + kind + " de " + std::to_string(layout.record_bytes) + " de octeți: întrebarea are " +
           std::to_string(layout.question_capacity) + " de caractere,\nfiecare răspuns " +
           std::to_string(layout.answer_capacity) + ".\n";
}

std::string add_text(const EditorBuild& build) {
    if (build.add_mode == AddMode::ADD_ONE) return "  A  adaugă o întrebare la sfârșitul băncii\n";
    return "  A  adaugă întrebări la sfârșitul băncii, până la răspunsul N la\n"
           "     „Doriti adaugarea     Y/N ?”\n";
}

std::string quiz_use_text(const EditorBuild& build) {
    if (build.layout == &STANDARD_RECORD)
        return "Banca scrisă e cea pe care o citește quiz_isdncid (ISDNCID.REQ, același\n"
               "fișier). Băncile celorlalte materii se fac cu banktext import.\n";
    return "Înregistrările late NU sunt pentru teste: toate programele quiz citesc\n"
           "înregistrări standard de 364 de octeți, așa că o bancă lată nu e o bancă de\n"
           "test. Pentru quiz_isdncid folosiți bankedit.\n";
}

}  // namespace

std::string editor_help_text(std::string_view program, const EditorBuild& build) {
    std::string bank(build.bank_name);
    std::string backup(build.backup_name);
    std::string text;
    text += "Folosire: " + std::string(program) + " [--help | -h]\n";
    text += "\n";
    text += "Editorul băncii de întrebări " + bank + ".\n";
    text += layout_text(build);
    text += quiz_use_text(build);
    text += SCREEN_HELP;
    text += "\n";
    text += "Fișiere, în dosarul curent (literele mari și mici nu contează în nume):\n";
    text += "  " + bank + "  banca, citită și scrisă\n";
    std::string older = backup.substr(0, backup.size() - 2) + "K";
    text += "  " + backup + "  banca de dinainte de ultimul I, copiată înainte ca I să o taie;\n"
            "      " + older + "1 ... " + older + std::to_string(BACKUP_GENERATIONS) +
            " sunt copiile mai vechi, cea mai nouă întâi\n"
            "      pentru a anula un I greșit: cp " + backup + " " + bank + "\n";
    text += "\n";
    text += "Comenzi: prima literă a unui rând tastat după meniu (mare sau mică):\n"
            "  I  creează banca din nou, cu " + std::to_string(NEW_BANK_RECORDS) + " de întrebări tastate\n"
            "  M  modifică o întrebare, după numărul ei (de la 1)\n"
            "  C  listează banca pagină cu pagină, câte " + std::to_string(build.list_page_records) +
            " întrebări; Enter dă pagina\n";
    text += add_text(build);
    text += "  X  ieșire\n";
    text += "La fiecare întrebare se tastează întrebarea, apoi trei răspunsuri: primul\n"
            "răspuns tastat e cel corect (testul le amestecă). Un text mai lung decât\n"
            "câmpul se taie. La „Y/N ?” se tastează Y sau y (da), N sau n (nu); alt rând\n"
            "e trecut cu vederea.\n";
    text += "\n";
    text += LINE_INPUT_KEYS_HELP;
    text += "  Ctrl-C                oprește programul; ce s-a scris deja rămâne în bancă\n";
    text += "\n";
    text += error_numbers_help();
    return text;
}
