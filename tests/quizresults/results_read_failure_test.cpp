// A log or journal that the disk fails part-way is a file that cannot be read, as one
// that fails at its first byte is: named on standard error, the run failed, and nothing
// of it counted; not a shorter file reported as if whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quizresults/results_gather.h"
#include "tests/quizresults/class_results.h"
#include "tests/support/transfer_failure.h"

namespace {

using ReadFailure = ClassResultsFolder;

TEST_F(ReadFailure, ALogOrJournalThatTheDiskFailsPartWayIsReportedUnread) {
    struct Case {
        const char* what;
        int use;             // of the reads that bring more than 40 bytes: the log's first
        const char* report;  // a line of standard error, after "quizresults: "
        std::size_t reports;
    };
    const std::string log = folder.path + "/ISDN.prn";
    const Case cases[] = {
        {"the log", 1, "nu pot citi „{}/ISDN.prn”: defect general\n", 0},
        {"its journal", 2, "nu pot citi jurnalul „{}/ISDN.csv”: defect general\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string report = std::string("quizresults: ") + c.report;
        report.replace(report.find("{}"), 2, folder.path);
        std::vector<SubjectReport> reports;
        bool failed = false;
        testing::internal::CaptureStderr();
        {
            TransferFailure failure(Transfer::READ_NEXT, c.use, 40);
            ASSERT_TRUE(failure.ready());
            gather_reports({log}, ReportChoices{}, reports, failed);
        }
        std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(report), std::string::npos) << told;
        EXPECT_TRUE(failed);
        ASSERT_EQ(reports.size(), c.reports);
        for (const SubjectReport& subject : reports) EXPECT_TRUE(subject.journals.empty()) << "nothing of it counts";
    }
}

}  // namespace
