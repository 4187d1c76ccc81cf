#pragma once
// Students' names as the report compares them: a log keeps a short name without its
// trailing blanks, a teacher types a name without its diacritics.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quizresults/hashed_index.h"

// The part of a name that the log line keeps: a name of up to 29 characters loses its
// trailing blanks there (they cannot be told from the padding), a longer one is kept whole.
std::string_view logged_part(std::string_view utf8);

// One student's names alike: without the blanks around them and without regard to case.
std::string name_key(std::string_view utf8);
// The same, and without regard to diacritics either (Ştefan, stefan, ȘTEFAN).
std::string loose_name_key(std::string_view utf8);

// A number for each student, by the name's key, in the order first met: a year's names
// are folded into one buffer and kept end to end, not each in a string of its own.
class NameNumbers {
public:
    uint32_t of(std::string_view utf8);
    std::size_t size() const { return ends_.size(); }

private:
    std::string folded_;        // the key of the name asked about
    std::string keys_;          // every key, end to end
    std::vector<std::size_t> ends_;  // where each number's key ends in keys_
    HashedIndex index_;
};

// Columns on a terminal: every character the code page shows is one column wide.
std::size_t columns_of(std::string_view utf8);
