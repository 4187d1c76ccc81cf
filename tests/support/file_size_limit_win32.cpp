#include "tests/support/file_size_limit.h"

FileSizeLimit::FileSizeLimit(int64_t) : active(false), saved{} {}

FileSizeLimit::~FileSizeLimit() = default;
