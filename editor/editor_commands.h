#pragma once
// The editor's commands, each run for one menu letter; each opens the bank as its first
// step and closes it as its last, or stops the program.

void cmd_create();  // I: a new bank of NEW_BANK_RECORDS records, after a backup of the old one
void cmd_modify();  // M: one record, chosen by its number, typed anew
void cmd_list();    // C: every record, page by page
void cmd_add();     // A: records appended at the end

// Takes lines until one begins with Y, y, N or n; that character is left in confirm_key.
void ask_yes_no();
// Copies a bank of at least one byte to the build's backup name, replacing an older
// backup; a failure stops the program before anything is cut.
void backup_bank();
