// banktext's text on a standard input that another program left without blocking: what
// the pipe holds is read, and then its "not now" is a failed read, whether it comes at
// the first byte or after a whole question. No bank is written from part of a text.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

struct PipedRun {
    int exit_code = -1;
    std::string err;
};

// banktext import - BANK.REQ in `folder`, its standard input a pipe without blocking
// that holds `held` and whose writer stays open meanwhile.
PipedRun import_from_open_pipe(const ScratchFolder& folder, const std::string& held) {
    PipedRun run;
    int ends[2];
    if (pipe(ends) != 0) return run;
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    if (write(ends[1], held.data(), held.size()) != static_cast<ssize_t>(held.size())) return run;
    const std::string err_file = folder.path + "/err.txt";
    pid_t child = fork();
    if (child == 0) {
        int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (chdir(folder.path.c_str()) != 0 || err < 0) _exit(120);
        dup2(ends[0], STDIN_FILENO);
        dup2(err, STDERR_FILENO);
        close(ends[1]);
        execl(BANKTEXT, "banktext", "import", "-", "BANK.REQ", static_cast<char*>(nullptr));
        _exit(121);
    }
    close(ends[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    close(ends[1]);
    run.err = read_file(err_file);
    return run;
}

TEST(BanktextOpenPipe, AStandardInputThatHasNoMoreForNowFailsTheImport) {
    const std::string question = "Ce debit are canalul B?\nA. 64 kbit/s\nB. 16 kbit/s\nC. 144 kbit/s\nANSWER: A\n";
    for (const std::string& held : {std::string(), question}) {
        SCOPED_TRACE(held.empty() ? "nothing held" : "a whole question held");
        ScratchFolder folder = make_scratch_folder();
        PipedRun run = import_from_open_pipe(folder, held);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, "banktext: nu pot citi „intrarea standard”: eroarea 152: unitatea nu e pregătită\n");
        EXPECT_EQ(folder_names(folder.path), std::vector<std::string>{"err.txt"}) << "no bank, no temporary file";
        remove_scratch_folder(folder);
    }
}

}  // namespace
