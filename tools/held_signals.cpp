/*
 * Blocks four ending signals and ignores SIGXFSZ, keeping the earlier mask and action for
 * release_signals to restore.
 */
#include "tools/held_signals.h"

#include <initializer_list>

HeldSignals hold_signals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal_number);
    HeldSignals state{};
    sigprocmask(SIG_BLOCK, &held, &state.before);
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &state.file_size_action);
    return state;
}

void release_signals(const HeldSignals& state) {
    sigaction(SIGXFSZ, &state.file_size_action, nullptr);
    // Comes last, since a signal still pending may end the program here.
    sigprocmask(SIG_SETMASK, &state.before, nullptr);
}
