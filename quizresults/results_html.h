#pragma once
// The report as one self-contained HTML page: for each subject, the files it was made
// from, its tests, those begun and never finished, the summary, the grade histogram as
// an inline SVG bar chart, the questions, and a section per student, each printed on a
// page of its own. It loads nothing from outside and prints on A4.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "quizresults/results_report.h"

struct PageFacts {
    std::string made;     // when the page was made, as the journal writes times
    std::string choices;  // what was counted, in words
};

// Handed to `put` in pieces as it is made, so that a year's page is never one text.
void results_page(const std::vector<SubjectReport>& reports, const PageFacts& facts, const PutPiece& put);

// Text for HTML: & < > " ' as character references.
std::string html_escaped(std::string_view text);
