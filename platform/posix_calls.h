#pragma once
// What the POSIX files share: the call made again when a signal interrupts it, and
// whole transfers in pieces.
#include <dirent.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/platform.h"

inline uint16_t last_error() { return error_number_of(errno); }

template <typename Call>
auto retried(Call call) {
    for (;;) {
        auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

// Moves bytes in pieces until `count` are done or a piece moves none. A piece that fails
// fails the transfer, however many bytes went before it (`moved` tells): a reader that
// saw only a short count would take a failing disk for the end of its file.
template <typename Piece>
uint16_t transfer_fully(std::size_t count, std::size_t& moved, Piece piece) {
    moved = 0;
    while (moved < count) {
        ssize_t got = retried([&] { return piece(moved); });
        if (got < 0) return last_error();
        if (got == 0) break;
        moved += static_cast<std::size_t>(got);
    }
    return 0;
}

// The first entry of `folder` (in byte order) equal to `base` without regard to ASCII
// case; empty when there is none. Reads the folder to its end.
std::string entry_without_case(DIR* folder, std::string_view base);
