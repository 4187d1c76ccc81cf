#pragma once
// A fresh folder per test, made the current directory while the test runs, with the
// console reset; and the small file helpers that the text file and bank tests share.
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

#include <string>
#include <string_view>

class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    bool enter_small_disk(int bytes);  // see the scratch folder's

    ScratchFolder scratch_;
};

long file_size(const std::string& name);         // -1 when missing
void make_read_only(const std::string& name);    // no write permission bit for anyone
std::string folder_entries();                    // the current folder's names, sorted, space-separated
