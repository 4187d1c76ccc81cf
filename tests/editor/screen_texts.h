#pragma once
// The editor's screen texts as a user reads them, written out here rather than taken
// from the program's constants, so that a changed text fails a test.
#include <string>

inline const std::string MENU_TEXT = " Inregistrare   Modificare   Citire   Adaugare   eXit ";
inline const std::string MENU_ROW = " Inregistrare   Modificare   Citire   Adaugare   eXit";  // a row drops the last blank
inline const std::string ENTRY_HEADER_TEXT = "INTREBAREA  ";
inline const std::string ADD_QUESTION_ROW = "Doriti adaugarea     Y/N ?";
