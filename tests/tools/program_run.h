#pragma once
// Runs the built banktext in a folder of its own, as a teacher would from a shell.
#include <string>
#include <vector>

struct ProgramRun {
    int exit_code;
    std::string out;  // standard output
    std::string err;  // standard error
};

// A fresh folder for one test: `work` is where the files go, nothing else is in it.
struct ScratchFolder {
    std::string base;  // holds `work` and the captured streams
    std::string work;
};
ScratchFolder make_scratch_folder();
void remove_scratch_folder(const ScratchFolder& folder);

// banktext with `arguments` (shell words, quoted by the caller where needed), run in
// folder.work with `input` on standard input, after the shell commands `setup` if any.
ProgramRun run_banktext(const ScratchFolder& folder, const std::string& arguments, const std::string& input = "",
                        const std::string& setup = "");

std::string file_text(const std::string& path);  // empty when missing
void put_file(const std::string& path, const std::string& bytes);
std::vector<std::string> folder_names(const std::string& folder);  // sorted
