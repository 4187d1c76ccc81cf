#pragma once
// Every file handle of the test process in use (under a low limit of open files), so
// that the next open finds none free; all given back when the object goes. Windows has
// no such limit: there `active` is false and the test is skipped.
#include <vector>

struct HandlesUsedUp {
    HandlesUsedUp();
    ~HandlesUsedUp();
    HandlesUsedUp(const HandlesUsedUp&) = delete;
    HandlesUsedUp& operator=(const HandlesUsedUp&) = delete;

    bool active;
    std::vector<int> taken;
    long long limit_before;
};
