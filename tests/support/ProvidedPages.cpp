// The test programs that open pages make them as the program does: before
// each test the shell is told again how to make every page.
#include <gtest/gtest.h>

#include "app/pages/ProgramPages.h"

namespace {

class PagesProvided : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { app::ProvidePages(); }
};

const bool provided = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PagesProvided);
    return true;
}();

}  // namespace
