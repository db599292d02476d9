#pragma once
// A world with a floor scene of the shipped data, made fresh for each test.
#include <gtest/gtest.h>

#include <memory>

#include "support/KernelTest.h"
#include "tests/support/FloorScene.h"

namespace testsupport {

class FloorSceneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        scene = std::make_unique<FloorScene>();
        ASSERT_NE(scene->Master(), nullptr) << "the shipped master data";
    }
    void TearDown() override {
        scene.reset();
        WorldTest::TearDown();
    }
    std::unique_ptr<FloorScene> scene;
};

}  // namespace testsupport
