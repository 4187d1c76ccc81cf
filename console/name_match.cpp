#include "console/name_match.h"

#include <sys/stat.h>

bool same_without_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string entry_without_case(DIR* folder, std::string_view base) {
    std::string best;
    while (dirent* entry = readdir(folder)) {
        std::string_view entry_name = entry->d_name;
        if (same_without_case(entry_name, base) && (best.empty() || entry_name < best)) best = entry_name;
    }
    return best;
}

std::string resolve_file_name(std::string_view name) {
    std::string given(name);
    struct stat status{};
    if (lstat(given.c_str(), &status) == 0) return given;

    std::size_t slash = given.rfind('/');
    std::string folder = slash == std::string::npos ? "." : given.substr(0, slash == 0 ? 1 : slash);
    std::string prefix = slash == std::string::npos ? "" : given.substr(0, slash + 1);
    std::string_view base = std::string_view(given).substr(slash == std::string::npos ? 0 : slash + 1);
    if (base.empty()) return given;

    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return given;
    std::string best = entry_without_case(dir, base);
    closedir(dir);
    return best.empty() ? given : prefix + best;
}
