#include "quiz/exam_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "console/errors.h"
#include "console/file_names.h"
#include "quiz/journal_format.h"
#include "platform/exam_group.h"

namespace {

struct ExamFile {
    const char* name;
    int access;
};

}  // namespace

void open_exam_files(const QuizBuild& build) {
    // The log is read as well as written: its end is looked at for the end-of-file mark.
    const std::string journal = journal_name(build.log_name);
    const ExamFile files[] = {{build.bank_name, O_RDONLY}, {build.log_name, O_RDWR}, {journal.c_str(), O_RDWR}};
    constexpr int FILE_COUNT = sizeof files / sizeof files[0];
    int descriptors[FILE_COUNT];
    bool all_open = true;
    for (int i = 0; i < FILE_COUNT; ++i) {
        descriptors[i] = exam_group_open(files[i].name, files[i].access);
        all_open = all_open && descriptors[i] >= 0;
    }
    int failure = exam_group_end();
    // Some files with the group and others without would be a mix that no user has:
    // either the exam folder serves them all, or the program runs with the user's own rights.
    for (int i = 0; i < FILE_COUNT; ++i) {
        if (descriptors[i] < 0) continue;
        if (all_open && failure == 0)
            hold_open_file(files[i].name, descriptors[i], files[i].access);
        else
            close(descriptors[i]);
    }
    if (failure != 0) runtime_stop(io_error_from_errno(failure));
}
