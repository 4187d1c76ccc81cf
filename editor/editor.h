#pragma once
// The bank editor: the menu loop over one bank, for the build given.
#include "editor/editor_builds.h"

[[noreturn]] void editor_main(const EditorBuild& build);
