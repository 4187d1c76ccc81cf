#pragma once
// Students' names as the report compares them: a log keeps a short name without its
// trailing blanks, a teacher types a name without its diacritics.
#include <string>
#include <string_view>

// The part of a name that the log line keeps: a name of up to 29 characters loses its
// trailing blanks there (they cannot be told from the padding), a longer one is kept whole.
std::string_view logged_part(std::string_view utf8);

// One student's names alike: without the blanks around them and without regard to case.
std::string name_key(std::string_view utf8);
// The same, and without regard to diacritics either (Ştefan, stefan, ȘTEFAN).
std::string loose_name_key(std::string_view utf8);

// Columns on a terminal: every character the code page shows is one column wide.
std::size_t columns_of(std::string_view utf8);
