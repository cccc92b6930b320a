/*
 * Checks how a joystick axis turns raw positions into a signed deflection and how a reader polls a
 * stick played by the headless host. A stick has to be plugged in before its reader is made; after
 * that each new reading is set on the host and fetched with a poll. The host's state is shared
 * between tests, so the tests that plug a stick in end with a Reset.
 */
#include "framework/platform/Joystick.h"

#include <gtest/gtest.h>

#include "host/Headless.h"

TEST(JoystickTest, AnAxisCentresOnItsRangeAndDeflectsOnlyBeyondItsDeadZone) {
    JoystickAxis axis;
    EXPECT_EQ(axis.GetCentre(), 32767);
    axis.SetDeadZone(2000);
    // The dead zone is taken off the travel, so the deflection starts from zero at its edge. To
    // the right 65535 - 32767 - 2000 = 30768 steps remain: 2001 off the centre gives 1/30768, and
    // 65535 gives exactly 1.
    struct Case {
        int32_t raw;
        double expected;
    } cases[] = {
        {32767, 0.0}, {32767 + 2000, 0.0}, {32767 + 2001, 1.0 / (65535 - 32767 - 2000)},
        {65535, 1.0}, {32767 - 2000, 0.0}, {0, -1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(axis.GetValue(c.raw), c.expected) << c.raw;
    }
    axis.SetScale(4.0);
    EXPECT_DOUBLE_EQ(axis.GetValue(65535), 4.0);
}

TEST(JoystickTest, WithNoJoystickAttachedThePollAnswersZeroAndTheReadingStaysZero) {
    Joystick joystick(JOYSTICKID1);
    EXPECT_FALSE(joystick.IsPresent());
    // Success from the poll does not mean that a stick is there; only IsPresent tells that.
    EXPECT_EQ(joystick.Poll(), JOYERR_NOERROR);
    EXPECT_EQ(joystick.Recentre(), JOYERR_NOERROR);
    EXPECT_EQ(joystick.GetReading().dwXpos, 0u);
    EXPECT_EQ(joystick.GetButtons(), 0u);
    EXPECT_EQ(joystick.GetX(), 0.0);
    EXPECT_EQ(joystick.GetY(), 0.0);
    // A stick plugged in after the reader was made is not seen.
    host::headless::PlugJoystick(JOYSTICKID1, JOYCAPSA{0, 65535, 0, 65535, 0, 65535, 0, 65535, 4, 4});
    JOYINFOEX pushed;
    pushed.dwXpos = 65535;
    pushed.dwButtons = 1;
    ASSERT_TRUE(host::headless::SetJoystickReading(JOYSTICKID1, pushed));
    EXPECT_EQ(joystick.Poll(), JOYERR_NOERROR);
    EXPECT_EQ(joystick.GetReading().dwXpos, 0u);
    EXPECT_EQ(joystick.GetButtons(), 0u);
    host::headless::Reset();
}

TEST(JoystickTest, AScriptedStickReadsItsPositionsRecentresAndFailsOncePulledOut) {
    host::headless::PlugJoystick(JOYSTICKID1, JOYCAPSA{0, 65535, 0, 65535, 0, 255, 0, 65535, 4, 4});
    Joystick joystick(JOYSTICKID1);
    ASSERT_TRUE(joystick.IsPresent());
    EXPECT_EQ(joystick.AxisX().GetCentre(), 32767);
    EXPECT_EQ(joystick.AxisX().GetDeadZone(), 2000);
    struct Case {
        DWORD x;
        DWORD y;
        double expectedX;
        // The two sides of the centre have travels of their own, 30768 steps up and 30767 down, so
        // the smallest deflections differ slightly while both ends still reach exactly 1 and -1.
        double expectedY;
    } cases[] = {
        {32767, 32767, 0.0, 0.0},
        {32767 + 2000, 32767 - 2000, 0.0, 0.0},
        {32767 + 2001, 32767 - 2001, 1.0 / (65535 - 32767 - 2000), -1.0 / (32767 - 2000)},
        {65535, 0, 1.0, -1.0},
    };
    for (const Case& c : cases) {
        JOYINFOEX reading;
        reading.dwXpos = c.x;
        reading.dwYpos = c.y;
        reading.dwButtons = 1;
        ASSERT_TRUE(host::headless::SetJoystickReading(JOYSTICKID1, reading));
        ASSERT_EQ(joystick.Poll(), JOYERR_NOERROR);
        EXPECT_DOUBLE_EQ(joystick.GetX(), c.expectedX) << c.x;
        EXPECT_DOUBLE_EQ(joystick.GetY(), c.expectedY) << c.y;
        EXPECT_EQ(joystick.GetButtons(), 1u);
    }
    // The centre moves to where the stick rests.
    JOYINFOEX resting;
    resting.dwXpos = 40000;
    resting.dwYpos = 30000;
    ASSERT_TRUE(host::headless::SetJoystickReading(JOYSTICKID1, resting));
    // No poll comes between the new reading and this call: Recentre fetches the position itself,
    // which is why the centre is 40000 and the deflection is zero straight after.
    EXPECT_EQ(joystick.Recentre(), JOYERR_NOERROR);
    EXPECT_EQ(joystick.AxisX().GetCentre(), 40000);
    EXPECT_EQ(joystick.AxisY().GetCentre(), 30000);
    EXPECT_EQ(joystick.GetX(), 0.0);
    // Pulled out: the poll fails and the last reading stays.
    host::headless::UnplugJoystick(JOYSTICKID1);
    EXPECT_EQ(joystick.Poll(), JOYERR_UNPLUGGED);
    EXPECT_EQ(joystick.GetReading().dwXpos, 40000u);
    host::headless::Reset();
}

TEST(JoystickTest, TheMultimediaFunctionsRefuseARecordOfTheWrongSize) {
    JOYINFOEX info;
    info.dwSize = 12;
    EXPECT_EQ(joyGetPosEx(0, &info), JOYERR_PARMS);
    JOYCAPSA caps;
    EXPECT_EQ(joyGetDevCapsA(0, &caps, 4), JOYERR_PARMS);
    // With the right size the answer is that no stick is attached, so the size is checked ahead of
    // the stick. This relies on no earlier test leaving one plugged in.
    EXPECT_EQ(joyGetDevCapsA(0, &caps, sizeof(caps)), JOYERR_UNPLUGGED);
}
