// A log or journal that the disk fails part-way is a file that cannot be read, as one
// that fails at its first byte is: named on standard error, the run failed, and nothing
// of it counted; not a shorter file reported as if whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quizresults/results_gather.h"
#include "tests/quizresults/class_results.h"
#include "tests/support/platform_fault.h"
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

// The bank only lends the report its texts: one that cannot be read is named once and
// fails the run, and the report still comes, without those texts.
TEST_F(ReadFailure, ABankThatCannotBeReadIsNamedOnceAndTheReportComesWithoutItsTexts) {
    struct Case {
        const char* what;
        const char* reason;
    };
    const Case cases[] = {
        {"at its first byte", "citirea a eșuat"},
        {"part-way through a record", "defect general"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string report = "quizresults: nu pot citi banca „" + folder.path + "/isdncid.req”: " + c.reason +
                             "; întrebările ei rămân fără text\n";
        std::vector<SubjectReport> reports;
        bool failed = false;
        testing::internal::CaptureStderr();
        if (c.reason == std::string("defect general")) {
            TransferFailure failure(Transfer::READ_AT, 1, 40);
            ASSERT_TRUE(failure.ready());
            gather_reports({folder.path + "/ISDN.prn"}, ReportChoices{}, reports, failed);
        } else {
            PlatformFault<&PlatformCalls::read_at> fault(1, RUN_ERROR_DISK_READ);
            gather_reports({folder.path + "/ISDN.prn"}, ReportChoices{}, reports, failed);
        }
        std::string told = testing::internal::GetCapturedStderr();
        std::size_t at = told.find(report);
        EXPECT_NE(at, std::string::npos) << told;
        EXPECT_EQ(told.find(report, at + 1), std::string::npos) << "told once:\n" << told;
        EXPECT_TRUE(failed);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FALSE(reports[0].journals.empty()) << "the results themselves still count";
        int held = 0;
        reports[0].texts.for_each([&held](std::string_view, int record, const RecordTexts& texts) {
            ++held;
            EXPECT_EQ(texts.question, "") << record;
        });
        EXPECT_GT(held, 0) << "each record asked is held, without its texts";
    }
}

}  // namespace
