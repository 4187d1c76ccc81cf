#pragma once
// What `bankedit --help` and `bankedit_wide --help` show: the bank, the commands, the
// keys and the error numbers.
#include <string>

#include "editor/editor_builds.h"

std::string editor_help_text(std::string_view program, const EditorBuild& build);
