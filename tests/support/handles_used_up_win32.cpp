#include "tests/support/handles_used_up.h"

HandlesUsedUp::HandlesUsedUp() : active(false), limit_before(0) {}

HandlesUsedUp::~HandlesUsedUp() = default;
