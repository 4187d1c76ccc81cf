#include "tests/tools/program_run.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

ScratchFolder make_scratch_folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "banktext-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    ScratchFolder folder{pattern, pattern + "/work"};
    std::filesystem::create_directory(folder.work);
    return folder;
}

void remove_scratch_folder(const ScratchFolder& folder) {
    std::filesystem::permissions(folder.work, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(folder.base);
}

ProgramRun run_banktext(const ScratchFolder& folder, const std::string& arguments, const std::string& input,
                        const std::string& setup) {
    put_file(folder.base + "/in", input);
    std::string command = "cd '" + folder.work + "' && " + (setup.empty() ? "" : setup + " && ") + "'" BANKTEXT "' " +
                          arguments + " <'" + folder.base +
                          "/in' >'" + folder.base + "/out' 2>'" + folder.base + "/err'";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_text(folder.base + "/out"),
            file_text(folder.base + "/err")};
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}
