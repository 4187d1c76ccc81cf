#pragma once
// The backups that the create command keeps: the newest under the build's backup name
// (.BAK), the older ones under .BK1 (the next newest) to .BK9 (the oldest kept).
inline constexpr int BACKUP_GENERATIONS = 9;

// For the tests of what a failure leaves: the step of the next backups, counted from 1,
// that fails as a device error would; 0 for none.
extern int backup_failing_step;
