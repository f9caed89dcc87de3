#pragma once
// Each test starts from a fresh Core on the heap, so no state leaks from one test to the next.
#include <gtest/gtest.h>

#include <memory>

#include "core/core.h"

namespace wymo {

class CoreTest : public ::testing::Test {
protected:
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
};

}  // namespace wymo
