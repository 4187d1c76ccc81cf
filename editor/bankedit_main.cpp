#include "console/console.h"
#include "editor/editor.h"

int main() {
    console_start();
    editor_main(EDITOR_BUILDS[BANKEDIT]);
}
