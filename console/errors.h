#pragma once
// The error slot, the check after each operation, the run-time error stop and the end.
#include <cstdint>
#include <source_location>

// The numbers that arise.
inline constexpr uint16_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr uint16_t ERROR_PATH_NOT_FOUND = 3;
inline constexpr uint16_t ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr uint16_t ERROR_ACCESS_DENIED = 5;
inline constexpr uint16_t ERROR_DISK_READ = 100;
inline constexpr uint16_t ERROR_DISK_WRITE = 101;
inline constexpr uint16_t ERROR_FILE_NOT_OPEN = 103;
inline constexpr uint16_t ERROR_NOT_OPEN_FOR_INPUT = 104;
inline constexpr uint16_t ERROR_NOT_OPEN_FOR_OUTPUT = 105;
inline constexpr uint16_t ERROR_INVALID_NUMBER = 106;
inline constexpr uint16_t ERROR_DEVICE_FAULT = 150;  // plus the fault code 0 to 12
inline constexpr uint16_t ERROR_SEEK = ERROR_DEVICE_FAULT + 6;
inline constexpr uint16_t ERROR_GENERAL_FAILURE = ERROR_DEVICE_FAULT + 12;

extern uint16_t io_error;  // 0, or the number of the last failed operation not yet taken

void set_io_error(uint16_t number);  // a later failure replaces one not yet taken
// The operating system's error as a number of the table above: never passed on raw,
// so that every number a program stops with means something to its user.
uint16_t io_error_from_errno(int error_number);

uint16_t io_result();  // returns io_error and clears it
void io_check(std::source_location site = std::source_location::current());
[[noreturn]] void runtime_stop(int number, std::source_location site = std::source_location::current());
[[noreturn]] void end_program(int exit_code);

// The pair written after " at ": fixed for each check site.
uint32_t error_location(const std::source_location& site);
