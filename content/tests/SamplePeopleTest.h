// A fixture for tests that run the sample household's people: the framework's debug stream, the
// animation system loaded from the sample's character files, and the sample content folder as the
// current folder.
#pragma once

#include <gtest/gtest.h>

#include "anim/animator/AnimationSystem.h"
#include "anim/person/cXPerson.h"
#include "content/tests/ContentFolder.h"
#include "framework/core/testing/FrameWorkDouble.h"
#include "framework/platform/cJXDebugStreamW95.h"

class SamplePeopleTest : public ::testing::Test {
protected:
    void SetUp() override {
        cXPerson::InstallMaker();
        frameWork.debugStream = &debugStream;
        ASSERT_EQ(InitAnimationSystem(nullptr, "cmx/"), 0);
    }
    void TearDown() override { ShutDownAnimationSystem(); }

    FrameWorkDouble frameWork;
    cJXDebugStreamW95 debugStream;
    ContentFolder contentFolder;
};
